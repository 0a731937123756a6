// The device context table. A context names its window, never its surface:
// the surface is looked up at each drawing call, so a context outliving a
// resize or its window draws on what is there now, or on nothing.
#include "winapi/core/device_context.h"

#include <memory>

#include "winapi/core/geometry.h"
#include "winapi/core/handle_table.h"
#include "winapi/core/window_targets.h"

namespace core {

namespace {

// Everything the module holds: the contexts; FreeAllDeviceContexts frees
// them.
HandleTable<DeviceContext>& Table() {
  static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
  return table;
}

RECT ClientRect(const DrawTarget& target) { return RECT{0, 0, target.size.cx, target.size.cy}; }

}  // namespace

HDC CreateDeviceContext(HWND hwnd, const RECT& clip, bool paint) {
  const DrawTarget target = DrawTargetOf(hwnd);
  if (target.surface == nullptr) {
    return nullptr;
  }
  auto dc = std::make_unique<DeviceContext>();
  dc->window = hwnd;
  dc->paint = paint;
  dc->clip = IntersectRects(clip, ClientRect(target));
  return reinterpret_cast<HDC>(Table().Add(std::move(dc)));
}

DeviceContext* FindDeviceContext(HDC hdc) { return Table().Find(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContext(HDC hdc) { Table().Remove(reinterpret_cast<std::uintptr_t>(hdc)); }

void FreeDeviceContextsOf(HWND hwnd) {
  for (std::uintptr_t handle : Table().LiveHandles()) {
    if (Table().Find(handle)->window == hwnd) {
      Table().Remove(handle);
    }
  }
}

void FreeAllDeviceContexts() {
  for (std::uintptr_t handle : Table().LiveHandles()) {
    Table().Remove(handle);
  }
}

std::optional<ContextCanvas> CanvasOf(const DeviceContext& dc) {
  const DrawTarget target = DrawTargetOf(dc.window);
  if (target.surface == nullptr) {
    return std::nullopt;
  }
  // The window may have shrunk since the context was made.
  const RECT clip = IntersectRects(dc.clip, ClientRect(target));
  return ContextCanvas{CanvasOn(*target.surface, OffsetRectBy(clip, target.origin.x, target.origin.y)),
                       target.origin};
}

void SetTextColors(HDC hdc, COLORREF text, COLORREF background) {
  if (DeviceContext* dc = FindDeviceContext(hdc)) {
    dc->colors = TextColors{text, background};
  }
}

void SetTextFace(HDC hdc, const Face& face) {
  if (DeviceContext* dc = FindDeviceContext(hdc)) {
    dc->face = &face;
  }
}

}  // namespace core
