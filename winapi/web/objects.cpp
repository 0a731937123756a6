// GDI objects (regions, brushes, the stock brushes) and device contexts.
#include <algorithm>

#include "winapi/core/handle_table.h"
#include "winapi/web/state.h"

namespace web {

namespace {

// Each table owns its objects, and the key Add returns, cast to the Windows handle type, is the
// handle that Find and Remove later take back.
core::HandleTable<Region> regions(core::HandleKind::Region);
core::HandleTable<Brush> brushes(core::HandleKind::Brush);
core::HandleTable<DeviceContext> contexts(core::HandleKind::DeviceContext);
// Lists every context handle CreateDeviceContext handed out and FreeDeviceContext has not yet
// freed, so FreeDeviceContextsOf can pick out one window's contexts.
std::vector<HDC> liveContexts;

struct StockBrushes {
  HBRUSH white;
  HBRUSH black;
  HBRUSH hollow;
};

// Made on first use, never freed: the platform's stock objects live as
// long as the process.
const StockBrushes& Stock() {
  // A function-local static, so the three brushes are added once, in this order, on the first call
  // from either GetStockObject or DeleteObject; the hollow one's colour 0 is never drawn, since
  // FillRect and FrameRgn skip hollow brushes.
  static const StockBrushes stock{
      reinterpret_cast<HBRUSH>(brushes.Add(std::make_unique<Brush>(Brush{RGB(255, 255, 255), false}))),
      reinterpret_cast<HBRUSH>(brushes.Add(std::make_unique<Brush>(Brush{RGB(0, 0, 0), false}))),
      reinterpret_cast<HBRUSH>(brushes.Add(std::make_unique<Brush>(Brush{0, true})))};
  return stock;
}

bool IsStock(HGDIOBJ object) {
  // Calling Stock() here creates the stock brushes if needed, so a DeleteObject that comes before
  // any GetStockObject still recognises them.
  const StockBrushes& stock = Stock();
  return object == stock.white || object == stock.black || object == stock.hollow;
}

}  // namespace

const Region* FindRegion(HRGN region) { return regions.Find(reinterpret_cast<std::uintptr_t>(region)); }

const Brush* FindBrush(HBRUSH brush) { return brushes.Find(reinterpret_cast<std::uintptr_t>(brush)); }

HDC CreateDeviceContext(const Wnd& wnd, const RECT& clip, bool paint) {
  auto dc = std::make_unique<DeviceContext>();
  dc->window = wnd.handle;
  dc->paint = paint;
  // The clip is trimmed to the client area: {-5, -5, 50, 50} on a 40x30 window becomes {0, 0, 40,
  // 30}, and Fill never draws outside it.
  dc->clip = IntersectRects(clip, ClientRectOf(wnd));
  const auto hdc = reinterpret_cast<HDC>(contexts.Add(std::move(dc)));
  // When Add gives no handle, nothing is recorded and null goes back to the caller.
  if (hdc != nullptr) {
    liveContexts.push_back(hdc);
  }
  return hdc;
}

DeviceContext* FindDeviceContext(HDC hdc) { return contexts.Find(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContext(HDC hdc) {
  contexts.Remove(reinterpret_cast<std::uintptr_t>(hdc));
  std::erase(liveContexts, hdc);
}

void FreeDeviceContextsOf(HWND hwnd) {
  // Walks a copy, because FreeDeviceContext erases from liveContexts while the loop runs.
  for (HDC hdc : std::vector<HDC>(liveContexts)) {
    const DeviceContext* dc = FindDeviceContext(hdc);
    if (dc != nullptr && dc->window == hwnd) {
      FreeDeviceContext(hdc);
    }
  }
}

void SetTextColors(HDC hdc, COLORREF text, COLORREF background) {
  if (DeviceContext* dc = FindDeviceContext(hdc)) {
    dc->textColor = text;
    dc->backgroundColor = background;
  }
}

}  // namespace web

using namespace web;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  // The corners are put in order: CreateRectRgn(10, 20, 0, 5) holds {0, 5, 10, 20}.
  const RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return reinterpret_cast<HRGN>(regions.Add(std::make_unique<Region>(Region{rect})));
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  const Region* found = FindRegion(region);
  return found != nullptr && RectContains(found->rect, x, y) ? TRUE : FALSE;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  if (object == nullptr) {
    return FALSE;
  }
  // Deleting a stock object is quietly ignored, and reported as done.
  if (IsStock(object)) {
    return TRUE;
  }
  const auto handle = reinterpret_cast<std::uintptr_t>(object);
  // The handle is tried as a region, then as a brush only if no region held it; a device context
  // handle is not freed here and yields FALSE.
  return regions.Remove(handle) != nullptr || brushes.Remove(handle) != nullptr ? TRUE : FALSE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
  const StockBrushes& stock = Stock();
  switch (index) {
    case WHITE_BRUSH:
      return stock.white;
    case BLACK_BRUSH:
      return stock.black;
    case NULL_BRUSH:
      return stock.hollow;
    // Any other index gives null.
    default:
      return nullptr;
  }
}
