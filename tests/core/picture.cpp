// Surfaces as pictures for the tests.
#include "picture.h"

#include <stdexcept>

// The function throws instead of returning a surface when ResizeSurface refuses the size, so a
// test with a bad size fails at once rather than comparing an empty picture.
core::Surface WhiteSurface(int width, int height) {
  core::Surface surface;
  if (!core::ResizeSurface(surface, width, height, RGB(255, 255, 255))) {
    throw std::runtime_error("no test surface of " + std::to_string(width) + "x" + std::to_string(height));
  }
  return surface;
}

// Row y of the surface becomes picture[y], read left to right. Only exact black and exact white
// get their own characters.
Picture PictureOf(const core::Surface& surface) {
  Picture picture;
  for (int y = 0; y < surface.height; ++y) {
    std::string row;
    for (int x = 0; x < surface.width; ++x) {
      const COLORREF color = core::ReadPixel(surface, x, y);
      row += color == RGB(0, 0, 0) ? '#' : color == RGB(255, 255, 255) ? '.' : '?';
    }
    picture.push_back(row);
  }
  return picture;
}

// The leading newline starts the first row on its own line in a failure message, so the rows line
// up.
std::string Shown(const Picture& picture) {
  std::string text = "\n";
  for (const std::string& row : picture) {
    text += row + "\n";
  }
  return text;
}
