// What a platform supplies to the core: the one header a driver implements.
// It holds only the entries the core calls today; the rest of the planned
// interface (README.md) comes as the modules that need it move in.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "winapi/core/native_window.h"
#include "winapi/core/surface.h"
#include "winapi/winapi.h"

namespace core {

// What a native window is made for. Each window, children too, has one
// until children draw on their top-level's surface.
struct NativeWindowRequest {
  // The window it is for, which the driver may key its own state by.
  HWND hwnd = nullptr;
  // A child's parent's native window; 0 for a top-level window.
  NativeWindow parent = 0;
  // A top-level window's owner's native window, or 0.
  NativeWindow owner = 0;
  DWORD style = 0;
  std::string title;
  // A child's client area in its parent's; a top-level window's frame's
  // corner on the screen, unless the platform is to place it.
  POINT position{0, 0};
  bool platformPlaces = false;
  SIZE client{0, 0};
};

struct NativeWindowMade {
  NativeWindow window = 0;
  // The client size the platform grants, at most the one asked for.
  SIZE client{0, 0};
};

// Why a native window goes, which decides what the platform is told.
enum class NativeEnd {
  // DestroyWindow of this window (or a refused creation).
  Alone,
  // Its parent's native window goes in the same call and takes it along.
  WithItsParent,
  // The orderly end of the program.
  WithTheProgram,
};

// The screen's size, for sizing windows that ask for a default size.
SIZE ScreenSize();
// Nothing when the platform refuses; the window is not shown yet.
std::optional<NativeWindowMade> CreateNativeWindow(const NativeWindowRequest& request);
void ShowNativeWindow(NativeWindow window, bool shown);
// Frees it; the token is not passed again.
void DestroyNativeWindow(NativeWindow window, NativeEnd end);

// Copies those rectangles of the surface (each within it, none empty) to the
// native window on screen, at the same place.
void Present(NativeWindow window, const Surface& surface, std::span<const RECT> rects);

}  // namespace core
