// What reaches the screen: the class brush's erase, FrameRgn's stroke and
// where TextOutA puts the label, read back pixel by pixel. Glyph shapes
// differ between fonts, so the label is checked by its bounds only.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// Small enough to read back quickly, large enough for a target and a label
// wider than the target.
constexpr int CLIENT_WIDTH = 120;
constexpr int CLIENT_HEIGHT = 60;

// The game's target: 40 x 20, framed 2 px, labelled just inside its top left.
constexpr int TARGET_WIDTH = 40;
constexpr int TARGET_HEIGHT = 20;
constexpr int FRAME = 2;
constexpr char LABEL[] = "Click!";
constexpr int LABEL_LENGTH = 6;

COLORREF PixelAt(const std::vector<COLORREF>& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * CLIENT_WIDTH + static_cast<std::size_t>(x)];
}

bool IsDark(COLORREF color) { return GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 128; }

struct Rect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// The client area as text, '#' black, '.' white, '+' anything else: makes a
// failure readable without an image viewer.
std::string PixelMap(const std::vector<COLORREF>& pixels, int width) {
  std::string map;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    map += pixels[i] == BLACK ? '#' : pixels[i] == WHITE ? '.' : '+';
    if ((i + 1) % static_cast<std::size_t>(width) == 0) {
      map += '\n';
    }
  }
  return map;
}

// Checks one frame of a target at `target` with its label cell at `cell`;
// returns what is wrong, empty when the picture is right.
std::vector<std::string> TargetPictureProblems(const std::vector<COLORREF>& pixels, const Rect& target,
                                               const Rect& cell) {
  std::vector<std::string> problems;
  auto report = [&](int x, int y, const char* what) {
    if (problems.size() < 10) {
      std::ostringstream out;
      out << "(" << x << ", " << y << ") " << what << ", colour 0x" << std::hex << PixelAt(pixels, x, y);
      problems.push_back(out.str());
    }
  };
  const Rect inner{target.left + FRAME, target.top + FRAME, target.right - FRAME, target.bottom - FRAME};
  Rect ink{CLIENT_WIDTH, CLIENT_HEIGHT, -1, -1};
  int coveredFrame = 0;  // frame pixels under the label's background
  int frameUnderLabel = 0;
  for (int y = 0; y < CLIENT_HEIGHT; ++y) {
    for (int x = 0; x < CLIENT_WIDTH; ++x) {
      const COLORREF color = PixelAt(pixels, x, y);
      const bool onFrame = target.Contains(x, y) && !inner.Contains(x, y);
      if (cell.Contains(x, y)) {
        // The label's opaque background may cover the frame; only the
        // label's own ink off the frame says where the text went.
        if (onFrame && y == cell.top) {
          ++frameUnderLabel;
          coveredFrame += color == WHITE ? 1 : 0;
        }
        if (!onFrame && IsDark(color)) {
          ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                 std::max(ink.bottom, y + 1)};
        }
      } else if (onFrame && color != BLACK) {
        report(x, y, "is on the frame but not black");
      } else if (!onFrame && color != WHITE) {
        report(x, y, "is off the frame and the label but not white");
      }
    }
  }
  // The DC's default background mode is opaque and its background colour
  // white, so the label's cell hides the frame's second row beneath it. The
  // cell's top row is above the glyphs in any usual font; allow some ink.
  if (coveredFrame * 2 < frameUnderLabel) {
    std::ostringstream out;
    out << "only " << coveredFrame << " of the " << frameUnderLabel
        << " frame pixels on the label's top row are white: is the label's background transparent?";
    problems.push_back(out.str());
  }
  if (ink.right < 0) {
    problems.push_back("no label ink inside the label cell");
  } else {
    // Six glyphs written from the cell's left edge start near it and reach
    // well past its middle; the first ink row sits in the cell's upper half.
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    if (ink.left >= cell.left + width / 4 || ink.right <= cell.left + width / 2 ||
        ink.top >= cell.top + height / 2) {
      std::ostringstream out;
      out << "label ink spans x " << ink.left << ".." << ink.right << ", y " << ink.top << ".." << ink.bottom
          << " in a cell x " << cell.left << ".." << cell.right << ", y " << cell.top << ".." << cell.bottom;
      problems.push_back(out.str());
    }
  }
  return problems;
}

class Painting : public LoggingWindowTest {
 protected:
  // Draws the game's target at (x, y) into every paint; returns the label
  // cell as GetTextExtentPoint32A measures it in the paint DC.
  void PaintTargetAt(int x, int y) {
    targetX = x;
    targetY = y;
    paint = [this](HWND, HDC hdc) {
      HRGN region = CreateRectRgn(targetX, targetY, targetX + TARGET_WIDTH, targetY + TARGET_HEIGHT);
      FrameRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), FRAME, FRAME);
      TextOutA(hdc, targetX + 2, targetY + 1, LABEL, LABEL_LENGTH);
      SIZE size{};
      GetTextExtentPoint32A(hdc, LABEL, LABEL_LENGTH, &size);
      label = {targetX + 2, targetY + 1, targetX + 2 + size.cx, targetY + 1 + size.cy};
      DeleteObject(region);
    };
  }

  // Reads the client area until it shows the target (the platform may need a
  // moment to put the paint on screen), then fails with a map if it never does.
  void ExpectTargetOnScreen(HWND hwnd) {
    ASSERT_GT(label.right - label.left, 0) << "GetTextExtentPoint32A gave no width";
    ASSERT_GT(label.bottom - label.top, 0) << "GetTextExtentPoint32A gave no height";
    const Rect target{targetX, targetY, targetX + TARGET_WIDTH, targetY + TARGET_HEIGHT};
    std::vector<COLORREF> pixels;
    std::vector<std::string> problems;
    PumpUntil([&] {
      pixels = ReadPixels(hwnd, CLIENT_WIDTH, CLIENT_HEIGHT);
      problems = TargetPictureProblems(pixels, target, label);
      return problems.empty();
    });
    for (const auto& problem : problems) {
      ADD_FAILURE() << problem;
    }
    if (!problems.empty()) {
      ADD_FAILURE() << "target x " << target.left << ".." << target.right << ", y " << target.top << ".."
                    << target.bottom << "; label cell x " << label.left << ".." << label.right << ", y "
                    << label.top << ".." << label.bottom << "; client area:\n"
                    << PixelMap(pixels, CLIENT_WIDTH);
    }
  }

  int targetX = 0;
  int targetY = 0;
  Rect label{};
};

TEST_F(Painting, FrameAndLabelOfTheTarget) {
  PaintTargetAt(20, 15);
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  ASSERT_TRUE(WaitForPaint(hwnd));
  ExpectTargetOnScreen(hwnd);
}

// The old target vanishes only because each move repaints the whole client
// area over an erased background.
TEST_F(Painting, ErasingRepaintRemovesTheOldTarget) {
  PaintTargetAt(4, 4);
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  ASSERT_TRUE(WaitForPaint(hwnd));
  ExpectTargetOnScreen(hwnd);

  PaintTargetAt(60, 30);
  log.clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  ASSERT_TRUE(WaitForPaint(hwnd));
  ExpectTargetOnScreen(hwnd);
}

class ClassBrushErase : public LoggingWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClassBrushErase, FillsTheClientAreaWithTheClassBrush) {
  classBrush = GetParam();
  const COLORREF expected = GetParam() == BLACK_BRUSH ? BLACK : WHITE;
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
  ASSERT_TRUE(WaitForPaint(hwnd));
  std::vector<COLORREF> pixels;
  const bool filled = PumpUntil([&] {
    pixels = ReadPixels(hwnd, 40, 30);
    return std::all_of(pixels.begin(), pixels.end(), [&](COLORREF color) { return color == expected; });
  });
  EXPECT_TRUE(filled) << PixelMap(pixels, 40);
}

INSTANTIATE_TEST_SUITE_P(StockBrushes, ClassBrushErase, ::testing::Values(WHITE_BRUSH, BLACK_BRUSH),
                         [](const auto& info) { return info.param == BLACK_BRUSH ? "Black" : "White"; });

}  // namespace
