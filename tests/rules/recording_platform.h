// A recording stand-in for the few platform calls the game rules and the
// front end make, so both can be tested without a display. Regions are real
// enough to answer PtInRegion; every other call is recorded with its
// arguments. ExitProcess ends the "process" by throwing ProcessExit.
#pragma once

#include <string>
#include <vector>

#include "winapi/winapi.h"

namespace recording {

enum class CallKind {
  CreateRectRgn,
  DeleteObject,
  InvalidateRect,
  FrameRgn,
  TextOut,
  // The front end's calls.
  DebuggerProbe,
  RegisterClass,
  CreateWindow,
  ShowWindow,
  GetMessage,
  BeginPaint,
  EndPaint,
  PostQuitMessage,
  MessageBox,
  DefWindowProc,
  ExitProcess,
};

struct Call {
  CallKind kind = CallKind::CreateRectRgn;
  HWND hwnd = nullptr;
  HDC hdc = nullptr;
  HGDIOBJ object = nullptr;  // the region created, deleted or framed
  HBRUSH brush = nullptr;
  RECT rect{};  // CreateRectRgn's corners
  bool wholeClientArea = false;
  BOOL erase = FALSE;
  // TextOutA and CreateWindowExA position, FrameRgn stroke width and height,
  // the class's extra bytes.
  int x = 0, y = 0;
  int width = 0, height = 0;
  std::string text;     // TextOutA, window title, message box text
  std::string caption;  // message box caption
  std::string className;
  HWND parent = nullptr;  // CreateWindowExA parent, MessageBoxA owner
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  LPVOID param = nullptr;
  WNDPROC proc = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  DWORD style = 0;   // window, class or message box style
  int code = 0;      // exit or quit code, show command
  UINT message = 0;  // DefWindowProcA's arguments
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  const PAINTSTRUCT* paint = nullptr;
};

// What the stand-in ExitProcess throws: nothing after it runs, as nothing
// runs after the real one.
struct ProcessExit {
  UINT code;
};

// Forgets all calls and regions; the next CreateRectRgn succeeds.
void Reset();
// Forgets the calls only; live regions stay.
void ClearCalls();
const std::vector<Call>& Calls();
std::vector<Call> CallsOf(CallKind kind);
// The kinds of all calls in order, leaving out the debugger probes.
std::vector<CallKind> Sequence();

// Regions created and not yet deleted.
int LiveRegionCount();
// Deletions of a handle that was not a live region (double or stale deletes).
int BadDeleteCount();
bool IsLiveRegion(HGDIOBJ region);
RECT RegionRect(HGDIOBJ region);

// Makes the next CreateRectRgn fail, as the platform may when out of memory.
void FailNextCreateRectRgn();

HDC TestDeviceContext();
HWND TestWindow();
// The device context the stand-in BeginPaint hands out.
HDC PaintDeviceContext();

// How the front end's stand-ins answer; Reset() restores these defaults.
struct Answers {
  bool debuggerAttached = false;
  // The guard's clock stands still unless a test moves it.
  unsigned long clockMs = 1000;
  LRESULT defWindowProcResult = 0;
  HWND createdWindow = TestWindow();
};
Answers& Answer();

// For the stand-ins' own files.
void Record(const Call& call);

}  // namespace recording
