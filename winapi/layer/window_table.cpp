// The table of live windows and the relations between them.
#include <algorithm>
#include <deque>
#include <unordered_map>

#include "winapi/layer/geometry.h"
#include "winapi/core/handle_table.h"
#include "winapi/layer/window_table.h"

namespace layer {

namespace {

// Everything the module holds. The windows own their X resources; the
// lifecycle frees them (FreeWindow), which also empties the lists here.
struct WindowTable {
  core::HandleTable<Wnd> windows{core::HandleKind::Window};
  // In the order they were made.
  std::vector<HWND> topLevels;
  std::unordered_map<::Window, HWND> byX;
  // X windows of ours another client destroyed, the most recent few: X
  // errors about them arrive for requests sent before the layer learnt of
  // it.
  std::deque<::Window> gone;
};

constexpr std::size_t GONE_WINDOWS_KEPT = 64;

WindowTable& State() {
  static WindowTable state;
  return state;
}

void AppendSubtree(HWND hwnd, std::vector<HWND>& out) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return;
  }
  out.push_back(hwnd);
  for (HWND child : wnd->children) {
    AppendSubtree(child, out);
  }
}

}  // namespace

Wnd* FindWnd(HWND hwnd) { return State().windows.Find(reinterpret_cast<std::uintptr_t>(hwnd)); }

HWND AddWnd(std::unique_ptr<Wnd> wnd) {
  Wnd* raw = wnd.get();
  const auto hwnd = reinterpret_cast<HWND>(State().windows.Add(std::move(wnd)));
  if (hwnd == nullptr) {
    return nullptr;
  }
  raw->handle = hwnd;
  if (raw->parent == nullptr) {
    State().topLevels.push_back(hwnd);
  } else if (Wnd* parent = FindWnd(raw->parent)) {
    parent->children.push_back(hwnd);
  }
  return hwnd;
}

std::unique_ptr<Wnd> RemoveWnd(HWND hwnd) {
  std::unique_ptr<Wnd> wnd = State().windows.Remove(reinterpret_cast<std::uintptr_t>(hwnd));
  if (!wnd) {
    return nullptr;
  }
  std::vector<HWND>& siblings = State().topLevels;
  if (Wnd* parent = FindWnd(wnd->parent)) {
    parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), hwnd),
                           parent->children.end());
  } else {
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  }
  return wnd;
}

std::vector<HWND> WindowsParentFirst() {
  std::vector<HWND> all;
  for (HWND top : State().topLevels) {
    AppendSubtree(top, all);
  }
  return all;
}

const std::vector<HWND>& TopLevelWindows() { return State().topLevels; }

Wnd* FindWndByX(::Window xwindow) {
  const auto found = State().byX.find(xwindow);
  return found != State().byX.end() ? FindWnd(found->second) : nullptr;
}

void RememberXWindow(::Window xwindow, HWND hwnd) { State().byX[xwindow] = hwnd; }

void ForgetXWindow(::Window xwindow) { State().byX.erase(xwindow); }

void RememberGoneXWindow(::Window xwindow) {
  std::deque<::Window>& gone = State().gone;
  if (gone.size() == GONE_WINDOWS_KEPT) {
    gone.pop_front();
  }
  gone.push_back(xwindow);
}

bool IsOursOrGone(::Window xwindow) {
  return State().byX.contains(xwindow) || std::ranges::find(State().gone, xwindow) != State().gone.end();
}

RECT ClientRectOf(const Wnd& wnd) { return RECT{0, 0, wnd.width, wnd.height}; }

Wnd& TopLevelOf(Wnd& wnd) {
  Wnd* current = &wnd;
  while (Wnd* parent = FindWnd(current->parent)) {
    current = parent;
  }
  return *current;
}

POINT OffsetInTopLevel(const Wnd& wnd) {
  POINT offset{0, 0};
  const Wnd* current = &wnd;
  while (current->parent != nullptr) {
    offset.x += current->x;
    offset.y += current->y;
    current = FindWnd(current->parent);
    if (current == nullptr) {
      break;
    }
  }
  return offset;
}

bool EffectivelyVisible(const Wnd& wnd) {
  for (const Wnd* current = &wnd; current != nullptr; current = FindWnd(current->parent)) {
    if ((current->style & WS_VISIBLE) == 0) {
      return false;
    }
  }
  return true;
}

bool EffectivelyEnabled(const Wnd& wnd) {
  for (const Wnd* current = &wnd; current != nullptr; current = FindWnd(current->parent)) {
    if ((current->style & WS_DISABLED) != 0) {
      return false;
    }
  }
  return true;
}

Wnd& DeepestAt(Wnd& wnd, POINT& point, bool (*admits)(const Wnd& child)) {
  // The last child is on top.
  for (auto it = wnd.children.rbegin(); it != wnd.children.rend(); ++it) {
    Wnd* child = FindWnd(*it);
    if (child != nullptr && admits(*child) &&
        RectContains(RECT{child->x, child->y, child->x + child->width, child->y + child->height}, point.x,
                     point.y)) {
      point.x -= child->x;
      point.y -= child->y;
      return DeepestAt(*child, point, admits);
    }
  }
  return wnd;
}

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  for (const Wnd* current = FindWnd(hwnd); current != nullptr; current = FindWnd(current->parent)) {
    if (current->handle == ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace layer
