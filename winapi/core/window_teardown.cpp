// Destruction's messages and the creation handshake, for both layers'
// CreateWindowExA and DestroyWindow.
#include "winapi/core/window_teardown.h"

#include <vector>

namespace core {

// Sets the flag on the whole subtree, depth first, skipping any child handle whose record is
// already gone; CreateWindowExA refuses children of a flagged window and DestroyWindow returns at
// once for one.
void MarkDestroying(WindowRecord& wnd) {
  wnd.destroying = true;
  for (HWND child : wnd.children) {
    if (WindowRecord* record = FindWindowRecord(child)) {
      MarkDestroying(*record);
    }
  }
}

// The window hears WM_DESTROY before it is looked up again, since its procedure may destroy it;
// when it is gone by then, none of its children get WM_DESTROY from here.
void SendDestroyMessages(HWND hwnd) {
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return;
  }
  // A copy: a procedure may destroy a child while hearing of its parent.
  for (HWND child : std::vector<HWND>(wnd->children)) {
    SendDestroyMessages(child);
  }
}

void SendNcDestroyMessages(HWND hwnd) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return;
  }
  for (HWND child : std::vector<HWND>(wnd->children)) {
    SendNcDestroyMessages(child);
  }
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
}

Creation SendCreationMessages(HWND hwnd, CREATESTRUCTA& create) {
  const auto lParam = reinterpret_cast<LPARAM>(&create);
  // Short-circuits: WM_CREATE goes out only when WM_NCCREATE returned nonzero and the window
  // outlived it, and a WM_CREATE result of -1 refuses.
  const bool accepted = SendMessageA(hwnd, WM_NCCREATE, 0, lParam) != 0 &&
                        FindWindowRecord(hwnd) != nullptr && SendMessageA(hwnd, WM_CREATE, 0, lParam) != -1;
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return Creation::Gone;
  }
  if (accepted) {
    return Creation::Accepted;
  }
  // A refusal of a window already marked means a DestroyWindow further up the stack is taking it
  // down, so the caller must not free it a second time.
  return wnd->destroying ? Creation::Gone : Creation::Refused;
}

}  // namespace core
