// The message pump: GetMessageA and PeekMessageA read the X connection and
// hand out what waits, TranslateMessage passes it on (DispatchMessageA is the
// core's).
//
// Retrieval order follows the platform: posted messages first (in order),
// then the quit request once nothing posted is left, then input, and a
// WM_PAINT only when nothing else waits.
#include "winapi/layer/events.h"
#include "winapi/layer/paint.h"
#include "winapi/layer/queue.h"
#include "winapi/layer/window_table.h"

using namespace layer;

namespace {

bool TakeMessage(const MessageFilter& filter, MSG* msg) {
  if (TakePosted(filter, msg) || TakeQuitRequest(filter, msg) || TakeInput(filter, msg)) {
    return true;
  }
  if (MatchesRange(WM_PAINT, filter)) {
    // WM_PAINT stays until the window validates its update area.
    if (HWND hwnd = NextWindowToPaint(filter.hwnd)) {
      *msg = MakeMessage(hwnd, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

bool ValidFilterWindow(HWND hwnd) {
  return hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1) || FindWnd(hwnd) != nullptr;
}

}  // namespace

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr || !ValidFilterWindow(hwnd)) {
    return -1;
  }
  const MessageFilter filter{hwnd, filterMin, filterMax, true};
  for (;;) {
    // Events Xlib has read already cost no system call; the connection is
    // read (and what was drawn sent) only once they give no message. A
    // relocation's move, its repaint and the button's are then one read
    // and one write, as in the least X client.
    HandleQueuedEvents();
    if (TakeMessage(filter, msg)) {
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForEvent();
  }
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr || !ValidFilterWindow(hwnd)) {
    return FALSE;
  }
  HandlePendingEvents();
  return TakeMessage(MessageFilter{hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0}, msg) ? TRUE
                                                                                                     : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) {
    return FALSE;
  }
  if (msg->message == WM_KEYDOWN) {
    if (const std::optional<char> character = TakeKeyCharacter(*msg)) {
      PostToQueue(MakeMessage(msg->hwnd, WM_CHAR, static_cast<unsigned char>(*character), msg->lParam));
    }
  }
  return TRUE;
}
