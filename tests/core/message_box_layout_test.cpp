// The message box's layout: its size and the places of its lines and button
// from the text, the caption and a face; its frame's place on its owner or
// the screen, wholly on the screen. A face with every advance 6 pixels and a
// 10-pixel cell for the text, and one with advances of 8 for the caption,
// keep the expected figures plain sums.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "winapi/core/message_box_layout.h"

namespace {

core::Face EvenFace(int advance) {
  core::Face even{};
  even.ascent = 8;
  even.descent = 2;
  for (core::Glyph& glyph : even.glyphs) {
    glyph.advance = advance;
  }
  return even;
}

const core::Face& TextFace() {
  static const core::Face face = EvenFace(6);
  return face;
}

const core::Face& CaptionFace() {
  static const core::Face face = EvenFace(8);
  return face;
}

}  // namespace

// Printed by GoogleTest when a comparison fails; found by argument lookup.
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

struct LayoutCase {
  const char* name;
  const char* text;
  const char* caption;
  std::vector<std::string> lines;
  SIZE client;
  RECT button;
};

// A line of n characters is 6n pixels wide, a line's cell 10 high, a
// caption of n characters 8n wide. The text sits 12 pixels in and 8 down;
// the button 8 below it and 8 above the bottom; the width is the widest of
// the text with its margins (6n + 24), the button with room either side
// (75 + 44 = 119) and the caption with a title bar's icon and boxes
// (8n + 112).
TEST(MessageBoxLayout, TextCaptionAndButtonSetTheSize) {
  const std::string longCaption(40, 'c');                               // 320 + 112
  const std::string longLine(50, 'x');                                  // 300 + 24
  const std::string wideMiddle = "a\n" + std::string(30, 'w') + "\nb";  // 180 + 24
  const LayoutCase cases[] = {
      // Short text and no caption: the button sets the width, one line the
      // height (8 + 10 + 8 + 23 + 8).
      {"short text", "Caught!", "", {"Caught!"}, {119, 57}, {22, 26, 97, 49}},
      // The hit message's shape: its caption sets the width (48 + 112).
      {"short text with a short caption", "Caught!", "Gotcha", {"Caught!"}, {160, 57}, {42, 26, 117, 49}},
      {"short text with a long caption", "Hi", longCaption.c_str(), {"Hi"}, {432, 57}, {178, 26, 253, 49}},
      {"long text", longLine.c_str(), "Long", {longLine}, {324, 57}, {124, 26, 199, 49}},
      {"several lines",
       "one\ntwo is longer\nthree",
       "",
       {"one", "two is longer", "three"},
       {119, 77},
       {22, 46, 97, 69}},
      {"the widest line is not the first",
       wideMiddle.c_str(),
       "Lines",
       {"a", std::string(30, 'w'), "b"},
       {204, 77},
       {64, 46, 139, 69}},
      {"empty text: no line at all", "", "", {}, {119, 47}, {22, 16, 97, 39}},
      {"null text: as empty", nullptr, "", {}, {119, 47}, {22, 16, 97, 39}},
      {"a break at the end opens no line", "text\n", "", {"text"}, {119, 57}, {22, 26, 97, 49}},
      {"breaks alone: one line each", "\n\n", "", {"", ""}, {119, 67}, {22, 36, 97, 59}},
      {"a carriage return is not drawn", "one\r\ntwo", "", {"one", "two"}, {119, 67}, {22, 36, 97, 59}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const core::MessageBoxLayout layout =
        core::LayOutMessageBox(c.text, c.caption, TextFace(), CaptionFace());
    EXPECT_EQ(layout.lines, c.lines);
    EXPECT_EQ(layout.client.cx, c.client.cx);
    EXPECT_EQ(layout.client.cy, c.client.cy);
    EXPECT_EQ(layout.button, c.button);
    EXPECT_EQ(layout.textOrigin.x, 12);
    EXPECT_EQ(layout.textOrigin.y, 8);
    EXPECT_EQ(layout.lineHeight, 10);
    EXPECT_EQ(layout.caption, c.caption);
  }
}

TEST(MessageBoxLayout, ANullCaptionIsError) {
  const core::MessageBoxLayout layout = core::LayOutMessageBox("text", nullptr, TextFace(), CaptionFace());
  EXPECT_EQ(layout.caption, "Error");
  // Its width counts too: "Error" is 40 + 112.
  EXPECT_EQ(layout.client.cx, 152);
}

// The platform's button is OK's whatever the face: 75 x 23, centred beneath
// the text, which in the dialog face is one 13-pixel line.
TEST(MessageBoxLayout, TheDialogFaceGivesTheHitMessageOneLineAndTheButton) {
  const core::MessageBoxLayout layout =
      core::LayOutMessageBox("You caught it :)", "Gotcha", core::DialogFace(), core::DefaultFace());
  ASSERT_EQ(layout.lines.size(), 1U);
  EXPECT_EQ(layout.lineHeight, 13);
  EXPECT_EQ(layout.button.right - layout.button.left, 75);
  EXPECT_EQ(layout.button.bottom - layout.button.top, 23);
  EXPECT_EQ(layout.button.top, 8 + 13 + 8);
  EXPECT_EQ(layout.client.cy, layout.button.bottom + 8);
  EXPECT_LE(std::abs(layout.button.left - (layout.client.cx - layout.button.right)), 1) << "not centred";
}

struct PlaceCase {
  const char* name;
  bool owned;
  RECT owner;
  SIZE screen;
  RECT expected;
};

// A client area of 94 x 55 has a frame of 100 x 80 (3 pixels each side, a
// 19-pixel caption above).
TEST(MessageBoxPlace, CentredOnTheOwnerAndWhollyOnTheScreen) {
  constexpr SIZE CLIENT{94, 55};
  constexpr SIZE SCREEN{1024, 768};
  const PlaceCase cases[] = {
      {"centred on the owner", true, {100, 80, 450, 430}, SCREEN, {225, 215, 325, 295}},
      {"an odd remainder goes right and below", true, {0, 0, 351, 351}, SCREEN, {125, 135, 225, 215}},
      {"owner past the left edge", true, {-340, 300, 10, 650}, SCREEN, {0, 435, 100, 515}},
      {"owner past the right edge", true, {900, 300, 1250, 650}, SCREEN, {924, 435, 1024, 515}},
      {"owner past the top edge", true, {300, -300, 650, 50}, SCREEN, {425, 0, 525, 80}},
      {"owner past the bottom edge", true, {300, 700, 650, 1050}, SCREEN, {425, 688, 525, 768}},
      {"owner far beyond the top left",
       true,
       {INT_MIN, INT_MIN, INT_MIN + 350, INT_MIN + 350},
       SCREEN,
       {0, 0, 100, 80}},
      {"owner far beyond the bottom right",
       true,
       {INT_MAX - 350, INT_MAX - 350, INT_MAX, INT_MAX},
       SCREEN,
       {924, 688, 1024, 768}},
      {"owner as wide as int reaches", true, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, SCREEN, {0, 0, 100, 80}},
      {"ownerless: centred on the screen", false, {}, SCREEN, {462, 344, 562, 424}},
      {"ownerless on an odd screen", false, {}, {1025, 769}, {462, 344, 562, 424}},
      {"larger than the screen: its top left on it", true, {100, 80, 450, 430}, {60, 50}, {0, 0, 100, 80}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::PlaceMessageBox(CLIENT, c.owned ? &c.owner : nullptr, c.screen), c.expected);
  }
}

}  // namespace
