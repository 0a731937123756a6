// The page's native windows: a canvas for each window, a top-level one
// inside a frame the page draws itself, a child over its parent's canvas.
// The windows themselves are the core's.
#include "winapi/core/driver.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

// Where a window the platform is to place goes on the desktop.
constexpr int DEFAULT_X = 24;
constexpr int DEFAULT_Y = 24;

}  // namespace

int PageId(HWND hwnd) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(hwnd)); }

}  // namespace web

namespace core {

SIZE ScreenSize() { return SIZE{flinkor_desktop_width(), flinkor_desktop_height()}; }

std::optional<NativeWindowMade> CreateNativeWindow(const NativeWindowRequest& request) {
  const int id = web::PageId(request.hwnd);
  const auto& [x, y] = request.position;
  if (request.parent != 0) {
    flinkor_child_create(id, static_cast<int>(request.parent), x, y, request.client.cx, request.client.cy);
  } else {
    const FrameMetrics frame = FrameForStyle(request.style);
    flinkor_top_level_create(id, static_cast<int>(request.owner), request.platformPlaces ? web::DEFAULT_X : x,
                             request.platformPlaces ? web::DEFAULT_Y : y, request.client.cx,
                             request.client.cy, frame.left, frame.top - frame.left,
                             (request.style & WS_SYSMENU) != 0 ? 1 : 0, request.title.c_str());
  }
  return NativeWindowMade{.window = static_cast<NativeWindow>(id), .client = request.client};
}

void ShowNativeWindow(NativeWindow window, bool shown) {
  flinkor_window_show(static_cast<int>(window), shown ? 1 : 0);
}

void DestroyNativeWindow(NativeWindow window, NativeEnd end) {
  // The page removes a child's canvas with its parent's frame, and leaves
  // the desktop as it was when the program ends.
  if (end == NativeEnd::Alone) {
    flinkor_window_destroy(static_cast<int>(window));
  }
}

}  // namespace core
