// The message queue and the calls that read it, post to it and dispatch.
//
// Retrieval order follows the platform: posted messages first (in order),
// then the quit request once nothing posted is left, then input, and a
// WM_PAINT only when nothing else waits. Sent messages never queue: they
// are calls of the window procedure.
#include "winapi/layer/queue.h"

#include <time.h>

#include <deque>

#include "winapi/layer/display.h"
#include "winapi/layer/events.h"
#include "winapi/layer/paint.h"
#include "winapi/layer/window_state.h"

namespace layer {

namespace {

struct KeyCharacter {
  DWORD time;
  LPARAM lParam;
  char character;
};
constexpr std::size_t MAX_REMEMBERED_KEYS = 64;

std::deque<MSG> posted;
std::deque<MSG> input;
std::deque<KeyCharacter> keyCharacters;
bool quitRequested = false;
int quitCode = 0;
POINT lastPointer{0, 0};

// The window filter of GetMessageA and PeekMessageA: null takes every
// message, -1 only those posted without a window, anything else that
// window and its descendants.
bool MatchesWindow(HWND filter, HWND hwnd) {
  if (filter == nullptr) {
    return true;
  }
  if (filter == reinterpret_cast<HWND>(-1)) {
    return hwnd == nullptr;
  }
  return IsSelfOrDescendant(filter, hwnd);
}

bool MatchesRange(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (filterMin <= message && message <= filterMax);
}

struct Filter {
  HWND hwnd;
  UINT min;
  UINT max;
  bool remove;
};

bool TakeFrom(std::deque<MSG>& queue, const Filter& filter, MSG* msg, bool checkTarget) {
  for (auto it = queue.begin(); it != queue.end();) {
    if (checkTarget) {
      // Input for a window that has gone, or was disabled since the event
      // arrived, is dropped, as the platform decides only at retrieval.
      const Wnd* target = FindWnd(it->hwnd);
      if (target == nullptr || !EffectivelyEnabled(*target)) {
        it = queue.erase(it);
        continue;
      }
    }
    if (MatchesWindow(filter.hwnd, it->hwnd) && MatchesRange(it->message, filter.min, filter.max)) {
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

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, MessageClock(), lastPointer};
}

bool TakeMessage(const Filter& filter, MSG* msg) {
  if (TakeFrom(posted, filter, msg, false)) {
    return true;
  }
  // The platform hands out the quit request whatever the filter.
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
  if (MatchesRange(WM_PAINT, filter.min, filter.max)) {
    // WM_PAINT stays until the window validates its update area.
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

void PostInput(const MSG& msg) {
  // Moves not yet read are replaced by the newest one, as on the platform.
  if (msg.message == WM_MOUSEMOVE && !input.empty()) {
    MSG& last = input.back();
    if (last.message == WM_MOUSEMOVE && last.hwnd == msg.hwnd && last.wParam == msg.wParam) {
      last = msg;
      return;
    }
  }
  input.push_back(msg);
}

void RememberKeyCharacter(const MSG& keyDown, char character) {
  if (keyCharacters.size() == MAX_REMEMBERED_KEYS) {
    keyCharacters.pop_front();
  }
  keyCharacters.push_back(KeyCharacter{keyDown.time, keyDown.lParam, character});
}

void ForgetMessagesFor(HWND hwnd) {
  const auto forWindow = [hwnd](const MSG& msg) { return msg.hwnd == hwnd; };
  std::erase_if(posted, forWindow);
  std::erase_if(input, forWindow);
}

void ClearQueues() {
  posted.clear();
  input.clear();
  keyCharacters.clear();
  quitRequested = false;
  quitCode = 0;
}

DWORD MessageClock() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace layer

using namespace layer;

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr || !ValidFilterWindow(hwnd)) {
    return -1;
  }
  const Filter filter{hwnd, filterMin, filterMax, true};
  for (;;) {
    HandlePendingEvents();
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
  return TakeMessage(Filter{hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0}, msg) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) {
    return FALSE;
  }
  if (msg->message == WM_KEYDOWN) {
    for (auto it = keyCharacters.begin(); it != keyCharacters.end(); ++it) {
      if (it->time == msg->time && it->lParam == msg->lParam) {
        posted.push_back(Make(msg->hwnd, WM_CHAR, static_cast<unsigned char>(it->character), msg->lParam));
        keyCharacters.erase(it);
        break;
      }
    }
  }
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || FindWnd(msg->hwnd) == nullptr) {
    return 0;
  }
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && FindWnd(hwnd) == nullptr) {
    return FALSE;
  }
  posted.push_back(Make(hwnd, message, wParam, lParam));
  return TRUE;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr || wnd->proc == nullptr) {
    return 0;
  }
  return wnd->proc(hwnd, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
  quitRequested = true;
  quitCode = exitCode;
}
