// The tests' X connection: pixels read back from the screen, whatever its
// depth, and a composited frame's own pixels.
#include "x_session.h"

#include <array>
#include <bit>
#include <sstream>
#include <stdexcept>

namespace {

// Turns the screen's pixel values into colours, whatever its depth: channel
// masks of any width on a true-colour screen, the colormap's entries on a
// PseudoColor one.
class PixelReader {
 public:
  explicit PixelReader(Display* display) {
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    trueColor_ = visual->c_class == TrueColor || visual->c_class == DirectColor;
    masks_ = {visual->red_mask, visual->green_mask, visual->blue_mask};
    if (!trueColor_) {
      std::vector<XColor> cells(static_cast<std::size_t>(visual->map_entries));
      for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].pixel = i;
      }
      XQueryColors(display, DefaultColormap(display, DefaultScreen(display)), cells.data(),
                   static_cast<int>(cells.size()));
      for (const XColor& cell : cells) {
        colormap_.push_back(Rgb{static_cast<std::uint8_t>(cell.red >> 8),
                                static_cast<std::uint8_t>(cell.green >> 8),
                                static_cast<std::uint8_t>(cell.blue >> 8)});
      }
    }
  }

  Rgb operator()(unsigned long pixel) const {
    if (!trueColor_) {
      return pixel < colormap_.size() ? colormap_[pixel] : Rgb{};
    }
    return Rgb{Channel(pixel, masks_[0]), Channel(pixel, masks_[1]), Channel(pixel, masks_[2])};
  }

 private:
  // A channel of any width scaled to 8 bits, full intensity staying 255.
  static std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
      return 0;
    }
    const unsigned long maximum = mask >> std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
  }

  bool trueColor_ = true;
  std::array<unsigned long, 3> masks_{};
  std::vector<Rgb> colormap_;
};

}  // namespace

Image XSession::Capture(const Rect& area) {
  XImage* shot = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.width),
                           static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (shot == nullptr) {
    std::ostringstream what;
    what << "XGetImage failed for " << area.width << "x" << area.height << "+" << area.x << "+" << area.y
         << " (the screen is " << screenWidth_ << "x" << screenHeight_ << ")";
    throw std::runtime_error(what.str());
  }
  const PixelReader read(display_);
  Image image(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      image.Set(x, y, read(XGetPixel(shot, x, y)));
    }
  }
  XDestroyImage(shot);
  return image;
}

std::vector<std::uint32_t> XSession::TranslucentFrame(Window window) {
  const Window top = TopLevelOf(window);
  XWindowAttributes attributes{};
  constexpr int ALPHA_DEPTH = 32;
  if (top == 0 || top == window || XGetWindowAttributes(display_, top, &attributes) == 0 ||
      attributes.depth != ALPHA_DEPTH) {
    return {};
  }
  // Without a compositor the screen shows a frame's pixels as they are, its
  // alpha channel unused: the frame is then as opaque as any window.
  const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display_));
  if (XGetSelectionOwner(display_, Intern(selection.c_str())) == None) {
    return {};
  }
  // A redirected window's image is its own contents, whatever lies on top.
  XImage* image = XGetImage(display_, top, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
    }
  }
  XDestroyImage(image);
  return pixels;
}
