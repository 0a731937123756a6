// CreateWindowExA and DestroyWindow: a window's life from its first message
// to its last, its native window made and freed through the driver.
#include "winapi/core/window_life.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "winapi/core/device_context.h"
#include "winapi/core/driver.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/geometry.h"
#include "winapi/core/window_classes.h"
#include "winapi/core/window_life_hooks.h"
#include "winapi/core/window_teardown.h"
#include "winapi/core/window_tree.h"

namespace core {

namespace {

std::unique_ptr<WindowRecord> NewRecord(WindowClass& windowClass, LPCSTR name, DWORD style, DWORD exStyle,
                                        HWND parent, HMENU menu, HINSTANCE instance) {
  std::unique_ptr<WindowRecord> wnd = NewWindowRecord();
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
  } else if (WindowRecord* owner = FindWindowRecord(parent)) {
    wnd->owner = TopLevelOf(*owner).handle;
  }
  wnd->instance = instance;
  return wnd;
}

// Sizes the record as asked; a child's position too, which a top-level
// window's native one is given instead.
void SetGeometry(WindowRecord& wnd, int& x, int& y, int width, int height) {
  const bool child = wnd.parent != nullptr;
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    const SIZE size = DefaultOuterSize(wnd.style, ScreenSize());
    width = size.cx;
    height = size.cy;
  }
  if (child && x == CW_USEDEFAULT) {
    x = 0;
    y = 0;
  }
  wnd.outerWidth = std::max(0, width);
  wnd.outerHeight = std::max(0, height);
  const SIZE client = ClientSizeForOuter(wnd.style, wnd.outerWidth, wnd.outerHeight);
  wnd.width = client.cx;
  wnd.height = client.cy;
  if (child) {
    const FrameMetrics frame = FrameForStyle(wnd.style);
    wnd.x = SaturatedLong(static_cast<long long>(x) + frame.left);
    wnd.y = SaturatedLong(static_cast<long long>(y) + frame.top);
  }
}

// Until a window first paints it shows its class's background, or white
// without one.
COLORREF ColorBeforePainting(const WindowRecord& wnd) {
  const Brush* brush = wnd.windowClass != nullptr ? FindBrush(wnd.windowClass->background) : nullptr;
  return brush != nullptr && !brush->hollow ? brush->color : RGB(255, 255, 255);
}

NativeWindow NativeOf(HWND hwnd) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  return wnd != nullptr ? wnd->native : 0;
}

// The native window and the surface, sized as the platform grants.
bool MakeNative(WindowRecord& wnd, int outerX, int outerY) {
  const bool child = wnd.parent != nullptr;
  NativeWindowRequest request{
      .hwnd = wnd.handle,
      .parent = NativeOf(wnd.parent),
      .owner = NativeOf(wnd.owner),
      .style = wnd.style,
      .title = wnd.text,
      .position = child ? POINT{wnd.x, wnd.y} : POINT{outerX, outerY},
      .platformPlaces = !child && (outerX == CW_USEDEFAULT || outerY == CW_USEDEFAULT),
      .client = SIZE{wnd.width, wnd.height}};
  const std::optional<NativeWindowMade> made = CreateNativeWindow(request);
  if (!made) {
    return false;
  }
  wnd.native = made->window;
  wnd.width = std::min<int>(made->client.cx, wnd.width);
  wnd.height = std::min<int>(made->client.cy, wnd.height);
  return ResizeSurface(wnd.surface, wnd.width, wnd.height, ColorBeforePainting(wnd));
}

// Frees the window and its descendants without a message.
void FreeWindow(HWND hwnd, NativeEnd end) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return;
  }
  const NativeEnd childrenEnd = end == NativeEnd::WithTheProgram ? end : NativeEnd::WithItsParent;
  for (HWND child : std::vector<HWND>(wnd->children)) {
    FreeWindow(child, childrenEnd);
  }
  FreeDeviceContextsOf(hwnd);
  ForgetQueuedMessages(hwnd);
  if (wnd->native != 0) {
    DestroyNativeWindow(wnd->native, end);
    wnd->native = 0;
  }
  if (wnd->windowClass != nullptr) {
    --wnd->windowClass->windowCount;
  }
  RemoveWindowRecord(hwnd);
}

}  // namespace

void FreeAllWindows() {
  // A copy: freeing a window takes it off the list.
  for (HWND hwnd : std::vector<HWND>(TopLevelWindows())) {
    FreeWindow(hwnd, NativeEnd::WithTheProgram);
  }
}

}  // namespace core

using namespace core;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr) {
    return nullptr;
  }
  const WindowRecord* parentWnd = FindWindowRecord(parent);
  if ((style & WS_CHILD) != 0 && (parentWnd == nullptr || parentWnd->destroying)) {
    return nullptr;
  }
  std::unique_ptr<WindowRecord> created =
      NewRecord(*windowClass, windowName, style, exStyle, parent, menu, instance);
  SetGeometry(*created, x, y, width, height);
  const HWND hwnd = AddWindowRecord(std::move(created));
  if (hwnd == nullptr) {
    return nullptr;
  }
  WindowRecord* wnd = FindWindowRecord(hwnd);
  ++windowClass->windowCount;
  if (!MakeNative(*wnd, x, y)) {
    FreeWindow(hwnd, NativeEnd::Alone);
    return nullptr;
  }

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
  switch (SendCreationMessages(hwnd, create)) {
    case Creation::Accepted:
      break;
    case Creation::Refused:
      MarkDestroying(*FindWindowRecord(hwnd));
      ReleaseCaptureWithin(hwnd);
      SendNcDestroyMessages(hwnd);
      FreeWindow(hwnd, NativeEnd::Alone);
      return nullptr;
    case Creation::Gone:
      return nullptr;
  }
  // A hidden window hears of its size when it is first shown.
  if ((style & WS_VISIBLE) != 0) {
    SendFirstSize(hwnd);
    if (IsWindow(hwnd)) {
      ShowWindow(hwnd, SW_SHOW);
    }
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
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
    const WindowRecord* owned = FindWindowRecord(other);
    if (owned != nullptr && owned->owner == hwnd) {
      DestroyWindow(other);
    }
  }
  wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  if (wnd->destroying) {
    return TRUE;
  }
  MarkDestroying(*wnd);
  ReleaseCaptureWithin(hwnd);
  if ((wnd->style & WS_VISIBLE) != 0) {
    OnHiding(hwnd);
    wnd->style &= ~static_cast<DWORD>(WS_VISIBLE);
    ShowNativeWindow(wnd->native, false);
  }
  SendDestroyMessages(hwnd);
  SendNcDestroyMessages(hwnd);
  ReleaseCaptureWithin(hwnd);
  FreeWindow(hwnd, NativeEnd::Alone);
  return TRUE;
}
