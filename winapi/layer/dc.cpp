// Device contexts live in a handle table like the GDI objects. They all draw
// with the connection's one drawing GC, clipped for each as it draws.
#include "winapi/layer/dc.h"

#include <memory>

#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"
#include "winapi/core/handle_table.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

// Everything the module holds: the contexts; FreeAllDeviceContexts frees
// them.
core::HandleTable<DeviceContext>& Table() {
  static core::HandleTable<DeviceContext> table(core::HandleKind::DeviceContext);
  return table;
}

}  // namespace

HDC CreateDeviceContext(Wnd& wnd, const RECT& clip, bool paint) {
  auto dc = std::make_unique<DeviceContext>();
  dc->window = wnd.handle;
  dc->paint = paint;
  dc->clip = IntersectRects(clip, ClientRectOf(wnd));
  return reinterpret_cast<HDC>(Table().Add(std::move(dc)));
}

DeviceContext* FindDeviceContext(HDC hdc) { return Table().Find(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContext(HDC hdc) { Table().Remove(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContextsOf(HWND hwnd) {
  for (std::uintptr_t handle : Table().LiveHandles()) {
    if (Table().Find(handle)->window == hwnd) {
      FreeDeviceContext(reinterpret_cast<HDC>(handle));
    }
  }
}

void FreeAllDeviceContexts() {
  for (std::uintptr_t handle : Table().LiveHandles()) {
    FreeDeviceContext(reinterpret_cast<HDC>(handle));
  }
}

GC DrawingGc(const Wnd& wnd, const DeviceContext& dc) {
  Connection& c = OpenConnection();
  // A clip as large as the buffer is no clip: X stops at its edges anyway.
  const std::optional<RECT> wanted =
      RectsEqual(dc.clip, ClientRectOf(wnd)) ? std::nullopt : std::optional<RECT>(dc.clip);
  const bool same =
      wanted.has_value() == c.drawClip.has_value() && (!wanted || RectsEqual(*wanted, *c.drawClip));
  if (!same) {
    if (wanted) {
      XRectangle rectangle{static_cast<short>(wanted->left), static_cast<short>(wanted->top),
                           static_cast<unsigned short>(wanted->right - wanted->left),
                           static_cast<unsigned short>(wanted->bottom - wanted->top)};
      XSetClipRectangles(c.display, c.drawGc, 0, 0, &rectangle, 1, Unsorted);
    } else {
      XSetClipMask(c.display, c.drawGc, None);
    }
    c.drawClip = wanted;
  }
  return c.drawGc;
}

Wnd* DrawingTarget(DeviceContext& dc) {
  Wnd* wnd = FindWnd(dc.window);
  if (wnd != nullptr) {
    DropPixelCache(*wnd);
    ++wnd->xres.drawGeneration;
  }
  return wnd;
}

}  // namespace layer
