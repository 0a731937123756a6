// The one thing the core's drawing asks of the window tree: where a
// window's client area is drawn (window_targets.cpp). Kept apart from the
// tree so that the drawing's tests can place windows on shared surfaces,
// as children will be once they draw on their top-level's.
#pragma once

#include "winapi/core/surface.h"

namespace core {

struct DrawTarget {
  // Null for a window that is gone.
  Surface* surface = nullptr;
  // The client area's top left corner on the surface, and its size.
  POINT origin{0, 0};
  SIZE size{0, 0};
};

DrawTarget DrawTargetOf(HWND hwnd);

// The window that shows at point of hwnd's client area: hwnd, or a visible
// child on top of it there, with point turned into that window's client
// coordinates. While each child draws on a surface of its own, this is how
// reading a parent's pixel sees the child.
HWND WindowShownAt(HWND hwnd, POINT& point);

}  // namespace core
