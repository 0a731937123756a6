// The messages a window hears as it goes, in the platform's order, and the
// mark that keeps a going window from being destroyed twice or given new
// children. The layers free what the window held once these are sent.
#pragma once

#include "winapi/core/window_tree.h"

namespace core {

// The window and its descendants are going: DestroyWindow of any of them
// does nothing more, and no child may be made in them.
void MarkDestroying(WindowRecord& wnd);
// WM_DESTROY to the window, then to each child's subtree in turn.
void SendDestroyMessages(HWND hwnd);
// WM_NCDESTROY to the children's subtrees first, the window last.
void SendNcDestroyMessages(HWND hwnd);
enum class Creation {
  Accepted,
  // The caller takes the window down: marked as going, WM_NCDESTROY and
  // never WM_DESTROY, as on the platform, then freed.
  Refused,
  // Destroyed while hearing of its creation, or refused while being
  // destroyed by a call further up: nothing is left to do.
  Gone,
};
// Sends WM_NCCREATE, then WM_CREATE unless the first refused.
Creation SendCreationMessages(HWND hwnd, CREATESTRUCTA& create);

}  // namespace core
