// Device contexts live in a handle table like the GDI objects; each holds an
// X graphics context on its window's back buffer.
#include "winapi/layer/dc.h"

#include <memory>

#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/handle_table.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

// Everything the module holds: the contexts, each with its X graphics
// context; FreeAllDeviceContexts frees them.
HandleTable<DeviceContext>& Table() {
  static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
  return table;
}

void FreeGc(DeviceContext& dc) {
  Connection* c = ConnectionIfOpen();
  if (c != nullptr && dc.gc != nullptr) {
    XFreeGC(c->display, dc.gc);
  }
  dc.gc = nullptr;
}

}  // namespace

HDC CreateDeviceContext(Wnd& wnd, const RECT& clip, bool paint) {
  Connection& c = OpenConnection();
  auto dc = std::make_unique<DeviceContext>();
  dc->window = wnd.handle;
  dc->paint = paint;
  dc->clip = IntersectRects(clip, ClientRectOf(wnd));
  XGCValues values{};
  values.font = c.font->fid;
  values.graphics_exposures = False;
  dc->gc = XCreateGC(c.display, wnd.xres.backBuffer, GCFont | GCGraphicsExposures, &values);
  XRectangle rectangle{static_cast<short>(dc->clip.left), static_cast<short>(dc->clip.top),
                       static_cast<unsigned short>(dc->clip.right - dc->clip.left),
                       static_cast<unsigned short>(dc->clip.bottom - dc->clip.top)};
  XSetClipRectangles(c.display, dc->gc, 0, 0, &rectangle, 1, Unsorted);
  const GC gc = dc->gc;
  const auto hdc = reinterpret_cast<HDC>(Table().Add(std::move(dc)));
  if (hdc == nullptr) {
    // The table is full and has dropped the context; its GC is still ours.
    XFreeGC(c.display, gc);
  }
  return hdc;
}

DeviceContext* FindDeviceContext(HDC hdc) { return Table().Find(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContext(HDC hdc) {
  std::unique_ptr<DeviceContext> dc = Table().Remove(reinterpret_cast<std::uintptr_t>(hdc));
  if (dc) {
    FreeGc(*dc);
  }
}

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

Wnd* DrawingTarget(DeviceContext& dc) {
  Wnd* wnd = FindWnd(dc.window);
  if (wnd != nullptr) {
    DropPixelCache(*wnd);
  }
  return wnd;
}

}  // namespace layer
