// The message queue's storage and the calls that only post to it.
#include "winapi/layer/queue.h"

#include <time.h>

#include <deque>

#include "winapi/layer/window_table.h"

namespace layer {

namespace {

struct KeyCharacter {
  DWORD time;
  LPARAM lParam;
  char character;
};
constexpr std::size_t MAX_REMEMBERED_KEYS = 64;

// Everything the module holds; ClearQueue empties it.
struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::deque<KeyCharacter> keyCharacters;
  bool quitRequested = false;
  int quitCode = 0;
  POINT lastPointer{0, 0};
};
Queue state;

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

bool TakeFrom(std::deque<MSG>& queue, const MessageFilter& filter, MSG* msg, bool checkTarget) {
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
    if (MatchesWindow(filter.hwnd, it->hwnd) && MatchesRange(it->message, filter)) {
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

}  // namespace

bool MatchesRange(UINT message, const MessageFilter& filter) {
  return (filter.min == 0 && filter.max == 0) || (filter.min <= message && message <= filter.max);
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, MessageClock(), state.lastPointer};
}

DWORD MessageClock() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool TakePosted(const MessageFilter& filter, MSG* msg) { return TakeFrom(state.posted, filter, msg, false); }

bool TakeQuitRequest(const MessageFilter& filter, MSG* msg) {
  if (!state.quitRequested) {
    return false;
  }
  *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0);
  if (filter.remove) {
    state.quitRequested = false;
  }
  return true;
}

bool TakeInput(const MessageFilter& filter, MSG* msg) {
  if (!TakeFrom(state.input, filter, msg, true)) {
    return false;
  }
  state.lastPointer = msg->pt;
  return true;
}

void PostToQueue(const MSG& msg) { state.posted.push_back(msg); }

void PostInput(const MSG& msg) {
  // Moves not yet read are replaced by the newest one, as on the platform.
  if (msg.message == WM_MOUSEMOVE && !state.input.empty()) {
    MSG& last = state.input.back();
    if (last.message == WM_MOUSEMOVE && last.hwnd == msg.hwnd && last.wParam == msg.wParam) {
      last = msg;
      return;
    }
  }
  state.input.push_back(msg);
}

void RememberKeyCharacter(const MSG& keyDown, char character) {
  if (state.keyCharacters.size() == MAX_REMEMBERED_KEYS) {
    state.keyCharacters.pop_front();
  }
  state.keyCharacters.push_back(KeyCharacter{keyDown.time, keyDown.lParam, character});
}

std::optional<char> TakeKeyCharacter(const MSG& keyDown) {
  for (auto it = state.keyCharacters.begin(); it != state.keyCharacters.end(); ++it) {
    if (it->time == keyDown.time && it->lParam == keyDown.lParam) {
      const char character = it->character;
      state.keyCharacters.erase(it);
      return character;
    }
  }
  return std::nullopt;
}

void ForgetMessagesFor(HWND hwnd) {
  const auto forWindow = [hwnd](const MSG& msg) { return msg.hwnd == hwnd; };
  std::erase_if(state.posted, forWindow);
  std::erase_if(state.input, forWindow);
}

void ClearQueue() { state = Queue{}; }

}  // namespace layer

using namespace layer;

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && FindWnd(hwnd) == nullptr) {
    return FALSE;
  }
  PostToQueue(MakeMessage(hwnd, message, wParam, lParam));
  return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
  state.quitRequested = true;
  state.quitCode = exitCode;
}
