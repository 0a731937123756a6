/*
 * Wraps two Xlib queries so callers get owned vectors: each copies the reply out and frees Xlib's
 * buffer before returning, and a failed request yields an empty or absent result.
 */
#include "x_reading.h"

#include <optional>

std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // The length 1024 counts 32-bit units, so at most 1024 items are read and any beyond them are
  // dropped.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &actualFormat, &count,
                         &remaining, &data) == Success &&
      data != nullptr) {
    if (actualFormat == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

std::optional<TreeLinks> QueryTree(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  TreeLinks links{parent, {}};
  if (children != nullptr) {
    links.children.assign(children, children + count);
    XFree(children);
  }
  return links;
}
