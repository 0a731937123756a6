// Colours on a screen that is not true-colour (8-bit PseudoColor, and
// GrayScale or StaticColor): each colour the program draws with gets a
// shared cell of the default colormap on first use; once the colormap has
// no cell left, the nearest colour it already holds stands in.
#pragma once

#include <map>
#include <vector>

#include "winapi/layer/x11.h"
#include "winapi/winapi.h"

namespace layer {

// The index of the entry nearest to color (in RGB space; the first of
// equals), or 0 for no entries.
std::size_t NearestColorIndex(const std::vector<XColor>& entries, COLORREF color);

class Palette {
 public:
  unsigned long PixelFor(Display* display, Colormap colormap, COLORREF color);
  // Gives back the cells this palette allocated.
  void Free(Display* display, Colormap colormap);

 private:
  std::map<COLORREF, unsigned long> pixels_;
  std::vector<unsigned long> allocated_;
};

}  // namespace layer
