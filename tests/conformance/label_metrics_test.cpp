// The default device context's font on the platform beside the core's
// default face. Built only for Windows and run under Wine: a window's DC is
// measured with the platform's own calls, and the face the core draws the
// label and the button with must keep the same cell and set the game's two
// texts as wide.
//
// Wine's stand-in for the default font is another design than the
// platform's and ours, so the cell (height, ascent, descent) and the
// narrow "x" must match exactly, and "Click!" may differ by what one
// glyph's side bearing makes of six glyphs: 2 pixels. The target's label
// must in any case fit inside its 40-pixel box between the 2-pixel strokes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "winapi/core/text.h"
#include "winapi/winapi.h"

namespace {

constexpr char LABEL[] = "Click!";
constexpr char CLOSE_LABEL[] = "x";
constexpr LONG LABEL_TOLERANCE = 2;
// The target is 40 pixels wide; the label starts 2 pixels in, behind a
// 2-pixel stroke, and must end before the right stroke.
constexpr LONG LABEL_ROOM = 40 - 2 - 2;

struct PlatformFont {
  TEXTMETRICA metrics{};
  SIZE label{};
  SIZE closeLabel{};
};

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// What a fresh window's DC says of its font.
PlatformFont MeasurePlatform() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "FlinkorLabelMetrics";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "metrics", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
  PlatformFont font;
  if (window == nullptr) {
    ADD_FAILURE() << "CreateWindowExA failed: " << GetLastError();
    return font;
  }
  HDC dc = GetDC(window);
  EXPECT_NE(GetTextMetricsA(dc, &font.metrics), FALSE);
  EXPECT_NE(GetTextExtentPoint32A(dc, LABEL, static_cast<int>(std::strlen(LABEL)), &font.label), FALSE);
  EXPECT_NE(GetTextExtentPoint32A(dc, CLOSE_LABEL, 1, &font.closeLabel), FALSE);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  return font;
}

SIZE CoreExtent(const char* text) {
  const std::optional<SIZE> size =
      core::TextExtent(core::DefaultFace(), text, static_cast<int>(std::strlen(text)));
  EXPECT_TRUE(size.has_value()) << text;
  return size.value_or(SIZE{-1, -1});
}

TEST(LabelMetrics, TheDefaultFaceKeepsThePlatformsCell) {
  const PlatformFont platform = MeasurePlatform();
  const core::Face& face = core::DefaultFace();
  EXPECT_EQ(face.ascent + face.descent, platform.metrics.tmHeight);
  EXPECT_EQ(face.ascent, platform.metrics.tmAscent);
  EXPECT_EQ(face.descent, platform.metrics.tmDescent);
  // Both bold.
  EXPECT_GE(platform.metrics.tmWeight, FW_BOLD);
  EXPECT_EQ(CoreExtent(LABEL).cy, platform.label.cy);
}

TEST(LabelMetrics, TheGamesTextsAreAsWideAsThePlatformSetsThem) {
  const PlatformFont platform = MeasurePlatform();
  const SIZE label = CoreExtent(LABEL);
  EXPECT_LE(std::abs(label.cx - platform.label.cx), LABEL_TOLERANCE)
      << "\"Click!\": ours " << label.cx << ", the platform's " << platform.label.cx;
  EXPECT_LE(label.cx, LABEL_ROOM) << "the label's cell would cover the target's right stroke";
  EXPECT_EQ(CoreExtent(CLOSE_LABEL).cx, platform.closeLabel.cx) << "\"x\"";
}

}  // namespace
