// The recording stand-in for the platform calls of the game rules.
#include "tests/rules/recording_platform.h"

#include <cstdint>
#include <map>

namespace recording {
namespace {

// Everything the recording knows lives in this one struct, so Reset can replace it whole.
struct State {
  std::vector<Call> calls;
  std::map<HGDIOBJ, RECT> liveRegions;
  // Each created region takes the next handle and none repeats until Reset, so a stale handle is
  // never mistaken for a live one.
  std::uintptr_t nextHandle = 0x1000;
  int badDeletes = 0;
  // One-shot: only the next CreateRectRgn fails.
  bool failNextCreate = false;
  Answers answers;
};

State& state() {
  // Built on first use, so functions in other files can reach it at any time.
  static State instance;
  return instance;
}

// Stock objects and test handles: fixed, distinct, never a region.
HBRUSH const blackBrush = reinterpret_cast<HBRUSH>(std::uintptr_t{0xB1AC});
HBRUSH const whiteBrush = reinterpret_cast<HBRUSH>(std::uintptr_t{0x3417});

}  // namespace

// Assigning a fresh State also restores the default answers and restarts handle numbering.
void Reset() { state() = State{}; }
Answers& Answer() { return state().answers; }
void Record(const Call& call) { state().calls.push_back(call); }

std::vector<CallKind> Sequence() {
  std::vector<CallKind> kinds;
  for (const Call& call : state().calls) {
    // The guard may probe during any message; leaving its probes out keeps order checks
    // independent of it.
    if (call.kind != CallKind::DebuggerProbe) {
      kinds.push_back(call.kind);
    }
  }
  return kinds;
}

void ClearCalls() { state().calls.clear(); }
const std::vector<Call>& Calls() { return state().calls; }

std::vector<Call> CallsOf(CallKind kind) {
  std::vector<Call> matching;
  for (const Call& call : state().calls) {
    if (call.kind == kind) {
      matching.push_back(call);
    }
  }
  return matching;
}

int LiveRegionCount() { return static_cast<int>(state().liveRegions.size()); }
int BadDeleteCount() { return state().badDeletes; }
bool IsLiveRegion(HGDIOBJ region) { return state().liveRegions.count(region) != 0; }
// at throws for a handle that is not a live region, so asking about a deleted region fails loudly.
RECT RegionRect(HGDIOBJ region) { return state().liveRegions.at(region); }
void FailNextCreateRectRgn() { state().failNextCreate = true; }
HDC TestDeviceContext() { return reinterpret_cast<HDC>(std::uintptr_t{0xD0C}); }
HWND TestWindow() { return reinterpret_cast<HWND>(std::uintptr_t{0x3D0}); }
HDC PaintDeviceContext() { return reinterpret_cast<HDC>(std::uintptr_t{0xBE61}); }

}  // namespace recording

using recording::Call;
using recording::CallKind;
using recording::state;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  Call call;
  call.kind = CallKind::CreateRectRgn;
  call.rect = RECT{left, top, right, bottom};
  // A failed creation is still recorded, with a null object, and is not tracked as live; the flag
  // is cleared so the creation after it succeeds.
  if (state().failNextCreate) {
    state().failNextCreate = false;
  } else {
    call.object = reinterpret_cast<HGDIOBJ>(state().nextHandle);
    state().nextHandle += 0x10;
    // The rectangle is kept so PtInRegion and RegionRect can answer for this handle.
    state().liveRegions[call.object] = call.rect;
  }
  state().calls.push_back(call);
  return static_cast<HRGN>(call.object);
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  auto found = state().liveRegions.find(region);
  if (found == state().liveRegions.end()) {
    return FALSE;
  }
  const RECT& r = found->second;
  // Right and bottom are exclusive: for (100, 100, 140, 120), (139, 119) is inside and (140, 110)
  // is not.
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  Call call;
  call.kind = CallKind::DeleteObject;
  call.object = object;
  // Recorded before any check, so null and bad deletes still show in Sequence.
  state().calls.push_back(call);
  if (object == nullptr) {
    // Deleting null is reported as a failure but not counted as a bad delete.
    return FALSE;
  }
  // erase finds nothing for a handle that was never made or is already deleted.
  if (state().liveRegions.erase(object) == 0) {
    ++state().badDeletes;
    return FALSE;
  }
  return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
  switch (index) {
    case BLACK_BRUSH:
      return recording::blackBrush;
    case WHITE_BRUSH:
      return recording::whiteBrush;
    default:
      // Only the two brushes are known; any other index gives null.
      return nullptr;
  }
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Call call;
  call.kind = CallKind::InvalidateRect;
  call.hwnd = hwnd;
  // A null rect means the whole client area, and rect then stays zeroed.
  call.wholeClientArea = rect == nullptr;
  if (rect != nullptr) {
    call.rect = *rect;
  }
  call.erase = erase;
  state().calls.push_back(call);
  return TRUE;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  Call call;
  call.kind = CallKind::FrameRgn;
  call.hdc = hdc;
  call.object = region;
  call.brush = brush;
  call.x = width;
  call.y = height;
  state().calls.push_back(call);
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  Call call;
  call.kind = CallKind::TextOut;
  call.hdc = hdc;
  call.x = x;
  call.y = y;
  // Exactly length characters are taken, so the text need not be null-terminated.
  call.text.assign(text, static_cast<std::size_t>(length));
  state().calls.push_back(call);
  return TRUE;
}
