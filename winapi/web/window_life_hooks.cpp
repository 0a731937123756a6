// What the web layer does around a window's life while the queue and
// painting live here.
#include "winapi/core/window_life_hooks.h"

#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace core {

std::unique_ptr<WindowRecord> NewWindowRecord() { return std::make_unique<WindowRecord>(); }

// The page has no pointer capture.
void ReleaseCaptureWithin(HWND /*hwnd*/) {}

// The page gives the keyboard to no window of its own accord.
void OnHiding(HWND /*hwnd*/) {}

void OnShown(HWND hwnd) {
  // What a window shows when it appears comes from a paint through the
  // queue, never from ShowWindow itself.
  if (WindowRecord* wnd = FindWindowRecord(hwnd)) {
    web::InvalidateArea(*wnd, ClientRectOf(*wnd), true);
  }
}

void OnEnabledChanged(HWND hwnd, bool enabled) { flinkor_window_enable(web::PageId(hwnd), enabled ? 1 : 0); }

void ForgetQueuedMessages(HWND hwnd) { web::ForgetMessagesFor(hwnd); }

}  // namespace core
