// The message box's layout. The margins are the platform's, as its boxes
// measure under Wine (tests/conformance/message_box_metrics_test.cpp): the
// text 12 pixels in from either side and 8 below the caption, the button 8
// below the text and 8 above the bottom edge. Sums are made in 64 bits, as
// a text's extent may be as wide as an int holds.
#include "winapi/core/message_box_layout.h"

#include <algorithm>
#include <climits>

#include "winapi/core/geometry.h"
#include "winapi/core/text.h"

namespace core {

namespace {

constexpr int SIDE_MARGIN = 12;
constexpr int TOP_MARGIN = 8;
constexpr int TEXT_TO_BUTTON = 8;
constexpr int BOTTOM_MARGIN = 8;
// The button keeps this much of the client area on either side, so a box
// with little or no text is still wider than its button and its margins.
constexpr int BUTTON_SIDE_ROOM = 22;
// What a title bar keeps beside the caption's text. Under Wine the box's
// width ignores its caption, but there the caption is never cut short; on
// X11 the window manager draws the title bar in its own font, with the
// icon and, on some (openbox), minimise and maximise boxes beside the close
// box whatever the window asks, so the box keeps room for all of them.
// Openbox pads its label most: "Gotcha", 46 pixels in the bold face, shows
// whole from a client width of 155 and is cut at 150; this leaves a few
// pixels over that.
constexpr int CAPTION_CHROME = 112;

constexpr const char* DEFAULT_CAPTION = "Error";

std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      lines.emplace_back();
    } else if (*p != '\r') {
      lines.back() += *p;
    }
  }
  // As the platform counts them: text that ends with a break, or is empty,
  // has no line after it.
  if (lines.back().empty() && (*text == '\0' || lines.size() > 1)) {
    lines.pop_back();
  }
  return lines;
}

long long WidthOf(const Face& face, const std::string& text) {
  // Within an int by construction; TextExtent refuses only negative lengths.
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  return TextExtent(face, text.c_str(), length).value_or(SIZE{0, 0}).cx;
}

int SaturatedInt(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX)); }

// Floor division by two, so that an odd difference rounds the same way on
// either side of the screen's origin.
long long HalfOf(long long value) { return value >= 0 ? value / 2 : (value - 1) / 2; }

// Where a span of length goes on [0, limit): centred on [from, to), then
// moved to lie within [0, limit) if it fits, else at 0.
long long CentredWithin(long long from, long long to, long long length, long long limit) {
  const long long start = from + HalfOf(to - from - length);
  return std::max(0LL, std::min(start, limit - length));
}

}  // namespace

MessageBoxLayout LayOutMessageBox(const char* text, const char* caption, const Face& face,
                                  const Face& captionFace) {
  MessageBoxLayout layout{};
  layout.caption = caption != nullptr ? caption : DEFAULT_CAPTION;
  layout.lines = SplitLines(text != nullptr ? text : "");
  layout.face = &face;
  layout.lineHeight = face.ascent + face.descent;
  layout.textOrigin = POINT{SIDE_MARGIN, TOP_MARGIN};

  long long textWidth = 0;
  for (const std::string& line : layout.lines) {
    textWidth = std::max(textWidth, WidthOf(face, line));
  }
  const long long width =
      std::max({textWidth + 2LL * SIDE_MARGIN, MESSAGE_BOX_BUTTON_WIDTH + 2LL * BUTTON_SIDE_ROOM,
                WidthOf(captionFace, layout.caption) + CAPTION_CHROME});
  const long long textHeight = static_cast<long long>(layout.lines.size()) * layout.lineHeight;
  const long long buttonTop = TOP_MARGIN + textHeight + TEXT_TO_BUTTON;
  const long long buttonLeft = HalfOf(width - MESSAGE_BOX_BUTTON_WIDTH);
  layout.button = RECT{SaturatedLong(buttonLeft), SaturatedLong(buttonTop),
                       SaturatedLong(buttonLeft + MESSAGE_BOX_BUTTON_WIDTH),
                       SaturatedLong(buttonTop + MESSAGE_BOX_BUTTON_HEIGHT)};
  layout.client =
      SIZE{SaturatedInt(width), SaturatedInt(buttonTop + MESSAGE_BOX_BUTTON_HEIGHT + BOTTOM_MARGIN)};
  return layout;
}

RECT PlaceMessageBox(SIZE client, const RECT* owner, SIZE screen) {
  const FrameMetrics frame = FrameForStyle(MESSAGE_BOX_STYLE);
  const long long width = static_cast<long long>(client.cx) + frame.left + frame.right;
  const long long height = static_cast<long long>(client.cy) + frame.top + frame.bottom;
  const RECT area = owner != nullptr ? *owner : RECT{0, 0, screen.cx, screen.cy};
  const long long left = CentredWithin(area.left, area.right, width, screen.cx);
  const long long top = CentredWithin(area.top, area.bottom, height, screen.cy);
  return RECT{SaturatedLong(left), SaturatedLong(top), SaturatedLong(left + width),
              SaturatedLong(top + height)};
}

}  // namespace core
