// The game on an 8-bit screen whose colormap has no free cell left: it
// draws with the nearest colours the colormap offers, never with a pixel
// value that means some other colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

class FullColormap : public RunningGame {
 protected:
  // Every free cell taken, read-write, and set to pure red: a colour the
  // game never draws, so a red pixel in its windows is one it did not mean.
  void BeforeTheGameStarts() override {
    Display* display = x_->display();
    const int screen = DefaultScreen(display);
    if (DefaultVisual(display, screen)->c_class != PseudoColor) {
      return;
    }
    const Colormap colormap = DefaultColormap(display, screen);
    unsigned long pixel = 0;
    while (XAllocColorCells(display, colormap, False, nullptr, 0, &pixel, 1) != 0) {
      XColor red{};
      red.pixel = pixel;
      red.red = 0xFFFF;
      red.flags = DoRed | DoGreen | DoBlue;
      XStoreColor(display, colormap, &red);
      taken_.push_back(pixel);
    }
    XSync(display, False);
  }

  static bool IsRed(Rgb colour) { return colour.r > 200 && colour.g < 60 && colour.b < 60; }

  // The first red pixel in the area, if any.
  std::optional<Point> RedIn(const Rect& area) {
    const Image pixels = x_->Capture(area);
    for (int y = 0; y < pixels.height(); ++y) {
      for (int x = 0; x < pixels.width(); ++x) {
        if (IsRed(pixels.At(x, y))) {
          return Point{x, y};
        }
      }
    }
    return std::nullopt;
  }

  std::vector<unsigned long> taken_;
};

TEST_F(FullColormap, TheGameDrawsWithTheNearestColoursTheColormapHas) {
  Display* display = x_->display();
  if (DefaultVisual(display, DefaultScreen(display))->c_class != PseudoColor) {
    GTEST_SKIP() << "a true-colour screen has no colormap to run out of";
  }
  ASSERT_FALSE(taken_.empty()) << "the colormap had no free cell to take";

  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value()) << "no black-framed target on white";
  const Point t = *shown;
  ASSERT_TRUE(Settle());
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(ClientPixels(), &t, &stray)) << "pixel at " << stray << " is not white";
  const std::optional<Point> redInMain = RedIn(ClientArea());
  EXPECT_FALSE(redInMain.has_value())
      << "the main window shows a colour the game never drew at " << *redInMain;

  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click on the target opened no message box";
  ASSERT_TRUE(Settle());
  const std::optional<Rect> boxArea = x_->Placement(box);
  ASSERT_TRUE(boxArea.has_value());
  const std::optional<Point> redInBox = RedIn(*boxArea);
  EXPECT_FALSE(redInBox.has_value()) << "the message box shows a colour the game never drew at " << *redInBox;
  const Image boxPixels = x_->Capture(*boxArea);
  int ink = 0;
  for (int y = 0; y < boxPixels.height(); ++y) {
    for (int x = 0; x < boxPixels.width(); ++x) {
      ink += IsDark(boxPixels.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 30) << "the message box shows no text";
  SaveScreenshot("full-colormap", x_->CaptureScreen());
}

}  // namespace
