// Colormap cells for the program's colours, and the nearest stand-in when
// none is left.
#include "winapi/layer/palette.h"

#include <cstdint>

namespace layer {

namespace {

// An 8-bit channel as X's 16-bit one: 0xFF is 0xFFFF.
unsigned short Wide(unsigned channel) { return static_cast<unsigned short>(channel * 0x101); }

XColor EntryFor(COLORREF color) {
  XColor entry{};
  entry.red = Wide(GetRValue(color));
  entry.green = Wide(GetGValue(color));
  entry.blue = Wide(GetBValue(color));
  entry.flags = DoRed | DoGreen | DoBlue;
  return entry;
}

std::int64_t Distance(const XColor& entry, COLORREF color) {
  const std::int64_t red = static_cast<std::int64_t>(entry.red) - Wide(GetRValue(color));
  const std::int64_t green = static_cast<std::int64_t>(entry.green) - Wide(GetGValue(color));
  const std::int64_t blue = static_cast<std::int64_t>(entry.blue) - Wide(GetBValue(color));
  return red * red + green * green + blue * blue;
}

}  // namespace

std::size_t NearestColorIndex(const std::vector<XColor>& entries, COLORREF color) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (Distance(entries[i], color) < Distance(entries[best], color)) {
      best = i;
    }
  }
  return best;
}

unsigned long Palette::PixelFor(Display* display, Colormap colormap, COLORREF color) {
  if (const auto known = pixels_.find(color); known != pixels_.end()) {
    return known->second;
  }
  XColor entry = EntryFor(color);
  if (XAllocColor(display, colormap, &entry) != 0) {
    allocated_.push_back(entry.pixel);
  } else {
    // No cell left: the nearest colour the colormap holds, shared where a
    // read-only cell has it, else used as it is (another client's cell).
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    std::vector<XColor> entries(static_cast<std::size_t>(visual->map_entries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      entries[i].pixel = i;
    }
    XQueryColors(display, colormap, entries.data(), static_cast<int>(entries.size()));
    entry = entries[NearestColorIndex(entries, color)];
    XColor shared = entry;
    if (XAllocColor(display, colormap, &shared) != 0) {
      entry = shared;
      allocated_.push_back(entry.pixel);
    }
  }
  pixels_[color] = entry.pixel;
  return entry.pixel;
}

void Palette::Free(Display* display, Colormap colormap) {
  if (!allocated_.empty()) {
    XFreeColors(display, colormap, allocated_.data(), static_cast<int>(allocated_.size()), 0);
  }
  pixels_.clear();
  allocated_.clear();
}

}  // namespace layer
