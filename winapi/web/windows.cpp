// CreateWindowExA and DestroyWindow. The page makes a canvas for each
// window: a top-level one inside a frame it draws itself, a child over its
// parent's canvas.
#include <algorithm>

#include "winapi/core/device_context.h"
#include "winapi/core/window_teardown.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

// Where CW_USEDEFAULT puts a window on the desktop.
constexpr int DEFAULT_X = 24;
constexpr int DEFAULT_Y = 24;

// Until a window first paints it shows its class's background, or white
// without one, as on the X11 layer.
COLORREF ColorBeforePainting(const WindowClass& windowClass) {
  const core::Brush* brush = core::FindBrush(windowClass.background);
  return brush != nullptr && !brush->hollow ? brush->color : RGB(255, 255, 255);
}

void ShowOnPage(const Wnd& wnd) {
  const FrameMetrics frame = FrameForStyle(wnd.style);
  if (wnd.parent != nullptr) {
    flinkor_child_create(PageId(wnd.handle), PageId(wnd.parent), wnd.x, wnd.y, wnd.width, wnd.height);
    return;
  }
  flinkor_top_level_create(PageId(wnd.handle), PageId(wnd.owner), wnd.x, wnd.y, wnd.width, wnd.height,
                           frame.left, frame.top - frame.left, (wnd.style & WS_SYSMENU) != 0 ? 1 : 0,
                           wnd.text.c_str());
}

// Frees the window and its descendants without a message.
void Free(HWND hwnd) {
  std::unique_ptr<Wnd> wnd = core::RemoveWindowRecord(hwnd);
  if (!wnd) {
    return;
  }
  for (HWND child : wnd->children) {
    Free(child);
  }
  core::FreeDeviceContextsOf(hwnd);
  ForgetMessagesFor(hwnd);
  if (wnd->windowClass != nullptr) {
    --wnd->windowClass->windowCount;
  }
}

}  // namespace

void FreeAllWindows() {
  // A copy: freeing a window takes it off the list.
  for (HWND hwnd : std::vector<HWND>(core::TopLevelWindows())) {
    Free(hwnd);
  }
}

int PageId(HWND hwnd) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(hwnd)); }

}  // namespace web

using namespace web;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  WindowClass* windowClass = FindClass(className);
  Wnd* parentWnd = FindWnd(parent);
  const bool child = (style & WS_CHILD) != 0;
  if (windowClass == nullptr || (child && parentWnd == nullptr) ||
      (parent != nullptr && parentWnd == nullptr)) {
    return nullptr;
  }
  auto wnd = std::make_unique<Wnd>();
  wnd->windowClass = windowClass;
  wnd->proc = windowClass->proc;
  wnd->style = style & ~WS_VISIBLE;
  wnd->text = windowName != nullptr ? windowName : "";
  if (child) {
    wnd->parent = parent;
    wnd->menu = menu;
  } else if (parentWnd != nullptr) {
    wnd->owner = TopLevelOf(*parentWnd).handle;
  }
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    const SIZE size = DefaultOuterSize(style, SIZE{flinkor_desktop_width(), flinkor_desktop_height()});
    width = size.cx;
    height = size.cy;
  }
  const int outerWidth = std::max(width, 0);
  const int outerHeight = std::max(height, 0);
  // A child's default place is its parent's corner.
  wnd->x = x == CW_USEDEFAULT ? (child ? 0 : DEFAULT_X) : x;
  wnd->y = x == CW_USEDEFAULT ? (child ? 0 : DEFAULT_Y) : y;
  const SIZE client = ClientSizeForOuter(style, outerWidth, outerHeight);
  wnd->width = client.cx;
  wnd->height = client.cy;
  if (!core::ResizeSurface(wnd->surface, wnd->width, wnd->height, ColorBeforePainting(*windowClass))) {
    return nullptr;
  }

  Wnd* raw = wnd.get();
  const HWND hwnd = core::AddWindowRecord(std::move(wnd));
  if (hwnd == nullptr) {
    return nullptr;  // the table is full, and the window already gone
  }
  ++windowClass->windowCount;
  ShowOnPage(*raw);

  CREATESTRUCTA create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  switch (core::SendCreationMessages(hwnd, create)) {
    case core::Creation::Accepted:
      break;
    case core::Creation::Refused:
      core::MarkDestroying(*FindWnd(hwnd));
      core::SendNcDestroyMessages(hwnd);
      flinkor_window_destroy(PageId(hwnd));
      Free(hwnd);
      return nullptr;
    case core::Creation::Gone:
      return nullptr;
  }
  if ((style & WS_VISIBLE) != 0 && FindWnd(hwnd) != nullptr) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return FindWnd(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  if (wnd->destroying) {
    return TRUE;
  }
  core::MarkDestroying(*wnd);
  // Owned windows go first, as on the platform.
  for (HWND other : WindowsParentFirst()) {
    const Wnd* owned = FindWnd(other);
    if (owned != nullptr && owned->owner == hwnd) {
      DestroyWindow(other);
    }
  }
  if ((wnd->style & WS_VISIBLE) != 0) {
    flinkor_window_show(PageId(hwnd), 0);
  }
  core::SendDestroyMessages(hwnd);
  core::SendNcDestroyMessages(hwnd);
  flinkor_window_destroy(PageId(hwnd));
  Free(hwnd);
  return TRUE;
}
