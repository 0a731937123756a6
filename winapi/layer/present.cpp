// Presenting a surface's boxes with XPutImage. On a 24-bit visual that
// stores pixels as surfaces do, the image is the surface itself and Xlib
// sends the box straight from it; any other visual gets the box converted
// into a buffer kept for the next time.
#include "winapi/layer/present.h"

#include <bit>
#include <cstdio>
#include <optional>
#include <vector>

#include "winapi/core/driver.h"
#include "winapi/layer/display.h"
#include "winapi/layer/pixel_images.h"

namespace layer {

namespace {

// Everything the module holds, made on the first presentation;
// FreePresenter empties it.
struct Presenter {
  bool ready = false;
  int bitsPerPixel = 0;
  bool storesAsSurface = false;
  std::optional<PixelConverter> converter;
  std::vector<std::uint8_t> buffer;
};

Presenter& State() {
  static Presenter state;
  return state;
}

int BitsPerPixelOf(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) {
      bits = formats[i].bits_per_pixel;
    }
  }
  if (formats != nullptr) {
    XFree(formats);
  }
  return bits;
}

Presenter& Ready(Connection& c) {
  Presenter& p = State();
  if (!p.ready) {
    p.ready = true;
    p.bitsPerPixel = BitsPerPixelOf(c.display, c.depth);
    if (!IsWritableDepth(p.bitsPerPixel)) {
      std::fprintf(stderr, "%s: cannot show pixels of %d bits on X display \"%s\"; nothing is drawn\n",
                   ProgramName(), p.bitsPerPixel, c.name.c_str());
    }
    p.storesAsSurface =
        c.trueColor && StoresAsSurface(c.masks, p.bitsPerPixel) && std::endian::native == std::endian::little;
    p.converter = c.trueColor ? PixelConverter::ForTrueColor(c.masks)
                              : PixelConverter::ForColormap([](COLORREF color) { return PixelOf(color); });
  }
  return p;
}

// An image over data the caller owns; XDestroyImage must not free it.
XImage* ImageOver(Connection& c, char* data, int width, int height, int bitsPerPixel, int bytesPerLine) {
  XImage* image =
      XCreateImage(c.display, DefaultVisual(c.display, c.screen), static_cast<unsigned>(c.depth), ZPixmap, 0,
                   data, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, bytesPerLine);
  if (image != nullptr) {
    // The data is written least significant byte first; Xlib swaps for a
    // server that wants the other order.
    image->byte_order = LSBFirst;
    image->bits_per_pixel = bitsPerPixel;
  }
  return image;
}

void Release(XImage* image) {
  image->data = nullptr;
  XDestroyImage(image);
}

void PutDirect(Connection& c, ::Window window, const core::Surface& surface, std::span<const RECT> rects) {
  // Xlib reads the surface's rows; it never writes them.
  XImage* image = ImageOver(c, reinterpret_cast<char*>(surface.pixels.get()), surface.width, surface.height,
                            32, surface.width * 4);
  if (image == nullptr) {
    return;
  }
  for (const RECT& r : rects) {
    XPutImage(c.display, window, c.copyGc, image, r.left, r.top, r.left, r.top,
              static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top));
  }
  Release(image);
}

void PutConverted(Connection& c, Presenter& p, ::Window window, const core::Surface& surface,
                  std::span<const RECT> rects) {
  for (const RECT& r : rects) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const std::size_t bytesPerLine = BytesPerLine(width, p.bitsPerPixel);
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    if (p.buffer.size() < size) {
      p.buffer.resize(size);
    }
    ConvertBox(surface, r, p.bitsPerPixel, *p.converter, p.buffer.data(), bytesPerLine);
    XImage* image = ImageOver(c, reinterpret_cast<char*>(p.buffer.data()), width, height, p.bitsPerPixel,
                              static_cast<int>(bytesPerLine));
    if (image == nullptr) {
      return;
    }
    XPutImage(c.display, window, c.copyGc, image, 0, 0, r.left, r.top, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    Release(image);
  }
}

}  // namespace

void FreePresenter() { State() = Presenter{}; }

}  // namespace layer

void core::Present(NativeWindow window, const Surface& surface, std::span<const RECT> rects) {
  using namespace layer;
  Connection* c = ConnectionIfOpen();
  if (c == nullptr || window == 0 || surface.pixels == nullptr) {
    return;
  }
  Presenter& p = Ready(*c);
  if (!IsWritableDepth(p.bitsPerPixel)) {
    return;
  }
  if (p.storesAsSurface) {
    PutDirect(*c, static_cast<::Window>(window), surface, rects);
  } else {
    PutConverted(*c, p, static_cast<::Window>(window), surface, rects);
  }
}
