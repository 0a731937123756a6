// The keyboard focus, moved the ways ICCCM leaves to a client of the
// locally active input model: the layer sets the focus only while one of its
// own windows has it (on a display without a window manager: while the
// pointer is in one of them), and answers the window manager's
// WM_TAKE_FOCUS. The keyboard of a window disabled by its modal message box
// belongs to that box, and goes back to the owner when the box goes, as on
// the platform.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

// The window that takes the keys of top: the enabled, visible window it
// owns when top is disabled (its message box, or that box's own), else top.
Wnd& KeyboardWindowFor(Wnd& top);
// The server time of the latest user input: the time the layer sets the
// focus at, as ICCCM asks.
void NoteInputTime(Time time);
// A top-level window has become viewable: a message box takes the keyboard
// from its owner.
void OnMapped(Wnd& wnd);
// The window manager offers the focus to wnd.
void OnTakeFocus(Wnd& wnd, Time time);
// A top-level window is about to be unmapped: if it has the keyboard, its
// owner takes it back.
void OnUnmapping(Wnd& wnd);

}  // namespace layer
