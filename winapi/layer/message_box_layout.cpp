// The message box's layout: its text in lines, its size for them and its
// caption, its place centred on the owner or the screen.
#include "winapi/layer/message_box_layout.h"

#include <algorithm>

#include "winapi/core/text.h"
#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"

namespace layer {

namespace {

constexpr int MIN_CLIENT_WIDTH = 120;
// Room the window manager's title needs beyond the text itself.
constexpr int TITLE_ALLOWANCE = 150;

int TextWidth(const std::string& text) {
  return static_cast<int>(
      core::TextExtent(core::DialogFace(), text.c_str(), static_cast<int>(text.size()))->cx);
}

// The outer rectangle the owner's frame has on screen, or the screen's.
RECT CentreArea(const Wnd* owner) {
  Connection& c = OpenConnection();
  const RECT screen{0, 0, DisplayWidth(c.display, c.screen), DisplayHeight(c.display, c.screen)};
  if (owner == nullptr || (owner->style & WS_VISIBLE) == 0) {
    return screen;
  }
  int x = 0;
  int y = 0;
  ::Window child = 0;
  ErrorTrap trap;
  XTranslateCoordinates(c.display, owner->xres.window, c.root, 0, 0, &x, &y, &child);
  if (trap.Failed()) {
    return screen;
  }
  const FrameMetrics frame = FrameForStyle(owner->style);
  return RECT{x - frame.left, y - frame.top, x - frame.left + owner->outerWidth,
              y - frame.top + owner->outerHeight};
}

}  // namespace

std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      lines.emplace_back();
    } else if (*p != '\r') {
      lines.back() += *p;
    }
  }
  return lines;
}

SIZE BoxClientSize(const std::vector<std::string>& lines, int lineHeight, const std::string& caption) {
  int textWidth = 0;
  for (const std::string& line : lines) {
    textWidth = std::max(textWidth, TextWidth(line));
  }
  const int width = std::max({textWidth + 2 * BOX_MARGIN, BOX_BUTTON_WIDTH + 2 * BOX_MARGIN, MIN_CLIENT_WIDTH,
                              TextWidth(caption) + TITLE_ALLOWANCE});
  const int height =
      BOX_MARGIN + static_cast<int>(lines.size()) * lineHeight + BOX_MARGIN + BOX_BUTTON_HEIGHT + BOX_MARGIN;
  return SIZE{width, height};
}

RECT BoxOuterRect(SIZE client, const Wnd* owner) {
  const FrameMetrics frame = FrameForStyle(BOX_STYLE);
  const int outerWidth = client.cx + frame.left + frame.right;
  const int outerHeight = client.cy + frame.top + frame.bottom;
  const RECT area = CentreArea(owner);
  const int x = std::max(0, static_cast<int>(area.left + area.right - outerWidth) / 2);
  const int y = std::max(0, static_cast<int>(area.top + area.bottom - outerHeight) / 2);
  return RECT{x, y, x + outerWidth, y + outerHeight};
}

}  // namespace layer
