// What the layer does around a window's life while capture, focus, the
// queue and painting live here.
#include "winapi/core/window_life_hooks.h"

#include "winapi/layer/capture.h"
#include "winapi/layer/focus.h"
#include "winapi/layer/paint.h"
#include "winapi/layer/queue.h"
#include "winapi/layer/window_table.h"

namespace core {

std::unique_ptr<WindowRecord> NewWindowRecord() { return std::make_unique<layer::Wnd>(); }

void ReleaseCaptureWithin(HWND hwnd) { layer::DropCaptureWithin(hwnd); }

void OnHiding(HWND hwnd) {
  if (layer::Wnd* wnd = layer::FindWnd(hwnd)) {
    layer::OnUnmapping(*wnd);
  }
}

void OnShown(HWND hwnd) {
  if (layer::Wnd* wnd = layer::FindWnd(hwnd)) {
    // Whatever the window showed before is stale: all of it is repainted.
    layer::InvalidateArea(*wnd, ClientRectOf(*wnd), true);
    layer::EraseNow(*wnd);
  }
}

void OnEnabledChanged(HWND /*hwnd*/, bool /*enabled*/) {}

void ForgetQueuedMessages(HWND hwnd) { layer::ForgetMessagesFor(hwnd); }

}  // namespace core
