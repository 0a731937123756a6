// CreateWindowExA and DestroyWindow: a window's life from its first message
// to its last, and freeing what it held.
#include "winapi/layer/create_destroy.h"

#include <algorithm>
#include <memory>

#include "winapi/layer/classes.h"
#include "winapi/core/device_context.h"
#include "winapi/core/window_teardown.h"
#include "winapi/layer/display.h"
#include "winapi/layer/focus.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/capture.h"
#include "winapi/layer/queue.h"
#include "winapi/layer/show_enable.h"
#include "winapi/layer/window_table.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

SIZE ScreenSize() {
  Connection& c = OpenConnection();
  return SIZE{DisplayWidth(c.display, c.screen), DisplayHeight(c.display, c.screen)};
}

// Without WS_CHILD the parent argument is read as an owner and replaced by its top-level window; a
// handle that does not resolve leaves no owner.
std::unique_ptr<Wnd> NewWnd(WindowClass& windowClass, LPCSTR name, DWORD style, DWORD exStyle, HWND parent,
                            HMENU menu, HINSTANCE instance) {
  auto wnd = std::make_unique<Wnd>();
  wnd->windowClass = &windowClass;
  wnd->proc = windowClass.proc;
  // The platform sets WS_VISIBLE only once the window is shown, after
  // WM_CREATE.
  wnd->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  wnd->exStyle = exStyle;
  wnd->text = name != nullptr ? name : "";
  if ((style & WS_CHILD) != 0) {
    wnd->parent = parent;
    wnd->menu = menu;
  } else if (Wnd* owner = FindWnd(parent)) {
    wnd->owner = TopLevelOf(*owner).handle;
  }
  wnd->instance = instance;
  return wnd;
}

// x and y come back adjusted because CreateXWindow and the CREATESTRUCT use them. CW_USEDEFAULT in
// either size replaces both, negative sizes become 0, and a child at CW_USEDEFAULT goes to (0,0).
void SetGeometry(Wnd& wnd, int& x, int& y, int width, int height) {
  const bool child = wnd.parent != nullptr;
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    const SIZE size = core::DefaultOuterSize(wnd.style, ScreenSize());
    width = size.cx;
    height = size.cy;
  }
  if (child && x == CW_USEDEFAULT) {
    x = 0;
    y = 0;
  }
  wnd.outerWidth = std::max(0, width);
  wnd.outerHeight = std::max(0, height);
  // The client area is an X window, which X limits to 16 bits a side.
  const SIZE client = ClientSizeForOuter(wnd.style, wnd.outerWidth, wnd.outerHeight);
  wnd.width = std::min<int>(client.cx, X_MAX_SIZE);
  wnd.height = std::min<int>(client.cy, X_MAX_SIZE);
  if (child) {
    const FrameMetrics frame = FrameForStyle(wnd.style);
    // The caller's x and y place the child's frame in its parent's client area; the client area
    // starts inside it by the frame's left and top edges, summed in 64 bits and saturated so that
    // an extreme x cannot overflow.
    wnd.x = SaturatedLong(static_cast<long long>(x) + frame.left);
    wnd.y = SaturatedLong(static_cast<long long>(y) + frame.top);
  }
}

}  // namespace

void FreeWindow(HWND hwnd, bool destroyX) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return;
  }
  // A copy, since removing each child's record erases it from this list; children pass false
  // because X destroys their windows with this one's.
  const std::vector<HWND> children = wnd->children;
  for (HWND child : children) {
    FreeWindow(child, false);
  }
  core::FreeDeviceContextsOf(hwnd);
  ForgetMessagesFor(hwnd);
  FreeXResources(*wnd, destroyX);
  if (wnd->windowClass != nullptr) {
    --wnd->windowClass->windowCount;
  }
  // Removed last: the steps above look the window up through its handle.
  core::RemoveWindowRecord(hwnd);
}

void FreeAllWindows() {
  // A copy: freeing a window takes it off the list.
  for (HWND hwnd : std::vector<HWND>(TopLevelWindows())) {
    FreeWindow(hwnd, true);
  }
}

}  // namespace layer

using namespace layer;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr) {
    return nullptr;
  }
  Wnd* parentWnd = FindWnd(parent);
  // A child needs a live parent that is not going.
  if ((style & WS_CHILD) != 0 && (parentWnd == nullptr || parentWnd->destroying)) {
    return nullptr;
  }
  auto created = NewWnd(*windowClass, windowName, style, exStyle, parent, menu, instance);
  SetGeometry(*created, x, y, width, height);
  const HWND hwnd = core::AddWindowRecord(std::move(created));
  if (hwnd == nullptr) {
    return nullptr;
  }
  Wnd* wnd = FindWnd(hwnd);
  // Counted once the record exists, so the FreeWindow below takes it back off when the X window
  // cannot be made; that path sends no message at all.
  ++windowClass->windowCount;
  if (!CreateXWindow(*wnd, x, y)) {
    FreeWindow(hwnd, true);
    return nullptr;
  }

  // Carries the outer size after defaulting and clamping, and x and y as SetGeometry left them,
  // before a child's frame offset.
  CREATESTRUCTA create{param,
                       instance,
                       menu,
                       parent,
                       wnd->outerHeight,
                       wnd->outerWidth,
                       y,
                       x,
                       static_cast<LONG>(style),
                       windowName,
                       className,
                       exStyle};
  switch (core::SendCreationMessages(hwnd, create)) {
    case core::Creation::Accepted:
      break;
    case core::Creation::Refused:
      // Refused: the window hears WM_NCDESTROY but never WM_DESTROY, and capture taken during
      // creation is dropped first.
      core::MarkDestroying(*FindWnd(hwnd));
      DropCaptureWithin(hwnd);
      core::SendNcDestroyMessages(hwnd);
      FreeWindow(hwnd, true);
      return nullptr;
    case core::Creation::Gone:
      return nullptr;
  }
  // A hidden window hears of its size when it is first shown.
  if ((style & WS_VISIBLE) != 0) {
    SendFirstSize(hwnd);
    // SendFirstSize may run a procedure that destroys the window, and so may showing it; that is
    // why the result is checked again before returning.
    if (IsWindow(hwnd)) {
      ShowWindow(hwnd, SW_SHOW);
    }
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  // Asked again from inside its own end (WM_DESTROY, say): it is going, as
  // asked, and the platform says so.
  if (wnd->destroying) {
    return TRUE;
  }
  // Owned windows go first, as on the platform.
  for (HWND other : std::vector<HWND>(TopLevelWindows())) {
    const Wnd* owned = FindWnd(other);
    if (owned != nullptr && owned->owner == hwnd) {
      DestroyWindow(other);
    }
  }
  // Looked up again: a procedure of an owned window may have destroyed or started destroying this
  // one.
  wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  if (wnd->destroying) {
    return TRUE;
  }
  core::MarkDestroying(*wnd);
  DropCaptureWithin(hwnd);
  // Hidden before any message goes out, so nothing shows it while its procedures take it apart.
  if ((wnd->style & WS_VISIBLE) != 0) {
    OnUnmapping(*wnd);
    wnd->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!wnd->xGone) {
      XUnmapWindow(OpenConnection().display, wnd->xres.window);
    }
  }
  core::SendDestroyMessages(hwnd);
  core::SendNcDestroyMessages(hwnd);
  // Dropped again: a procedure may have taken the capture while hearing WM_DESTROY or
  // WM_NCDESTROY.
  DropCaptureWithin(hwnd);
  FreeWindow(hwnd, true);
  return TRUE;
}
