// The message queue and the calls that read it and post to it (sending and
// dispatching are the core's).
//
// Retrieval order follows the platform: posted messages first, then the
// quit request, then input, and a WM_PAINT only when nothing else waits.
// With nothing to hand out GetMessageA suspends the program until the page
// reports input: no timer and no polling.
#include <deque>
#include <map>

#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

std::deque<MSG> posted;
std::deque<MSG> input;
// The character each unread key press makes, by the key message's lParam.
std::map<LPARAM, char> keyCharacters;
unsigned keySerial = 0;
bool quitRequested = false;
int quitCode = 0;
POINT lastPointer{0, 0};

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(flinkor_now()), lastPointer};
}

void PostInput(MSG msg) {
  // Moves not yet read are replaced by the newest one, as on the platform.
  if (msg.message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
      input.back().hwnd == msg.hwnd && input.back().wParam == msg.wParam) {
    input.back() = msg;
    return;
  }
  input.push_back(msg);
}

// Turns one event of the page into a queued message.
void Translate(const int (&event)[6]) {
  const auto hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(event[1]));
  if (event[0] == INPUT_REPAINT) {
    PresentEverything();
    return;
  }
  if (FindWnd(hwnd) == nullptr) {
    return;
  }
  const LPARAM where = MAKELPARAM(event[2], event[3]);
  MSG msg{};
  switch (event[0]) {
    case INPUT_MOVE:
      msg = Make(hwnd, WM_MOUSEMOVE, (event[4] & 1) != 0 ? MK_LBUTTON : 0, where);
      break;
    case INPUT_DOWN:
      msg = Make(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
      break;
    case INPUT_UP:
      msg = Make(hwnd, WM_LBUTTONUP, 0, where);
      break;
    case INPUT_KEY_DOWN:
    case INPUT_KEY_UP: {
      // A serial in the scan-code bits tells key presses apart.
      const LPARAM scan = static_cast<LPARAM>(++keySerial & 0xFFu) << 16;
      const bool down = event[0] == INPUT_KEY_DOWN;
      msg = Make(hwnd, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(event[4]),
                 1 | scan | (down ? 0 : static_cast<LPARAM>(0xC0000000u)));
      if (down && event[5] > 0 && event[5] < 256) {
        keyCharacters[msg.lParam] = static_cast<char>(event[5]);
      }
      break;
    }
    case INPUT_CLOSE:
      msg = Make(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      return;
  }
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP) {
    msg.pt = POINT{event[2], event[3]};
  }
  PostInput(msg);
}

void TakePageInput() {
  int event[6];
  while (flinkor_next_input(event) != 0) {
    Translate(event);
  }
}

struct Filter {
  HWND hwnd;
  UINT min;
  UINT max;
  bool remove;
};

bool Matches(const Filter& filter, const MSG& msg) {
  const bool window = filter.hwnd == nullptr ||
                      (filter.hwnd == reinterpret_cast<HWND>(-1) ? msg.hwnd == nullptr
                                                                 : IsSelfOrDescendant(filter.hwnd, msg.hwnd));
  const bool range =
      (filter.min == 0 && filter.max == 0) || (filter.min <= msg.message && msg.message <= filter.max);
  return window && range;
}

bool TakeFrom(std::deque<MSG>& queue, const Filter& filter, MSG* msg, bool isInput) {
  for (auto it = queue.begin(); it != queue.end();) {
    // Input for a window that is gone or disabled is dropped at retrieval.
    const Wnd* target = FindWnd(it->hwnd);
    if (isInput && (target == nullptr || !EffectivelyEnabled(*target))) {
      it = queue.erase(it);
      continue;
    }
    if (Matches(filter, *it)) {
      *msg = *it;
      if (filter.remove) {
        queue.erase(it);
      }
      return true;
    }
    ++it;
  }
  return false;
}

bool TakeMessage(const Filter& filter, MSG* msg) {
  TakePageInput();
  if (TakeFrom(posted, filter, msg, false)) {
    return true;
  }
  // The quit request comes out whatever the filter.
  if (quitRequested) {
    *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
    if (filter.remove) {
      quitRequested = false;
    }
    return true;
  }
  if (TakeFrom(input, filter, msg, true)) {
    lastPointer = msg->pt;
    return true;
  }
  // WM_PAINT stays until the window validates its update area; windowless
  // messages (filter -1) never include it.
  if (filter.hwnd != reinterpret_cast<HWND>(-1) &&
      ((filter.min == 0 && filter.max == 0) || (filter.min <= WM_PAINT && WM_PAINT <= filter.max))) {
    if (HWND hwnd = NextWindowToPaint(filter.hwnd)) {
      *msg = Make(hwnd, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

bool ValidFilterWindow(HWND hwnd) {
  return hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1) || FindWnd(hwnd) != nullptr;
}

}  // namespace

void ClearQueue() {
  posted.clear();
  input.clear();
  keyCharacters.clear();
  keySerial = 0;
  quitRequested = false;
  quitCode = 0;
  lastPointer = POINT{0, 0};
}

void ForgetMessagesFor(HWND hwnd) {
  const auto forWindow = [hwnd](const MSG& msg) { return msg.hwnd == hwnd; };
  std::erase_if(posted, forWindow);
  std::erase_if(input, forWindow);
}

}  // namespace web

using namespace web;

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr || !ValidFilterWindow(hwnd)) {
    return -1;
  }
  const Filter filter{hwnd, filterMin, filterMax, true};
  while (!TakeMessage(filter, msg)) {
    flinkor_wait_input();
  }
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr || !ValidFilterWindow(hwnd)) {
    return FALSE;
  }
  return TakeMessage(Filter{hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0}, msg) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) {
    return FALSE;
  }
  const auto it = keyCharacters.find(msg->lParam);
  if (msg->message == WM_KEYDOWN && it != keyCharacters.end()) {
    posted.push_back(Make(msg->hwnd, WM_CHAR, static_cast<unsigned char>(it->second), msg->lParam));
    keyCharacters.erase(it);
  }
  return TRUE;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && FindWnd(hwnd) == nullptr) {
    return FALSE;
  }
  posted.push_back(Make(hwnd, message, wParam, lParam));
  return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
  quitRequested = true;
  quitCode = exitCode;
}
