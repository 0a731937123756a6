// The message box's layout, computed from its face and the owner's place.
#pragma once

#include <string>
#include <vector>

#include "winapi/layer/window_table.h"

namespace layer {

inline constexpr DWORD BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr int BOX_MARGIN = 12;
inline constexpr int BOX_BUTTON_WIDTH = 75;
inline constexpr int BOX_BUTTON_HEIGHT = 23;

// Lines at '\n'; '\r' is dropped.
std::vector<std::string> SplitLines(const char* text);
// Room for the lines, the "OK" button below them and the caption.
SIZE BoxClientSize(const std::vector<std::string>& lines, int lineHeight, const std::string& caption);
// Sized for client, centred on the owner's frame (or the screen when the
// owner is missing or hidden), never off the screen's top or left.
RECT BoxOuterRect(SIZE client, const Wnd* owner);

}  // namespace layer
