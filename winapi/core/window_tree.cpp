// The table of live windows and the relations between them.
#include "winapi/core/window_tree.h"

#include <algorithm>

#include "winapi/core/geometry.h"
#include "winapi/core/handle_table.h"

namespace core {

namespace {

// Everything the module holds. Whoever destroys a window removes it here;
// the table empties as the last one goes.
struct WindowTree {
  // Owns every record; a window's HWND is the id this table hands out, cast back and forth in
  // FindWindowRecord, AddWindowRecord and RemoveWindowRecord.
  HandleTable<WindowRecord> windows{HandleKind::Window};
  // In the order they were made.
  std::vector<HWND> topLevels;
};

WindowTree& State() {
  static WindowTree state;
  return state;
}

// Preorder: the window, then each child's subtree bottom to top; a handle with no record adds
// nothing, nor anything below it.
void AppendSubtree(HWND hwnd, std::vector<HWND>& out) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return;
  }
  out.push_back(hwnd);
  for (HWND child : wnd->children) {
    AppendSubtree(child, out);
  }
}

}  // namespace

WindowRecord* FindWindowRecord(HWND hwnd) {
  return State().windows.Find(reinterpret_cast<std::uintptr_t>(hwnd));
}

HWND AddWindowRecord(std::unique_ptr<WindowRecord> record) {
  // Kept before the move, since the table owns the record afterwards and the handle is written
  // into it only once Add succeeds.
  WindowRecord* raw = record.get();
  const auto hwnd = reinterpret_cast<HWND>(State().windows.Add(std::move(record)));
  if (hwnd == nullptr) {
    return nullptr;
  }
  raw->handle = hwnd;
  if (raw->parent == nullptr) {
    State().topLevels.push_back(hwnd);
  } else if (WindowRecord* parent = FindWindowRecord(raw->parent)) {
    parent->children.push_back(hwnd);
  }
  return hwnd;
}

std::unique_ptr<WindowRecord> RemoveWindowRecord(HWND hwnd) {
  std::unique_ptr<WindowRecord> wnd = State().windows.Remove(reinterpret_cast<std::uintptr_t>(hwnd));
  if (!wnd) {
    return nullptr;
  }
  // A top-level window's null parent finds nothing, so it comes off topLevels; its children keep
  // pointing at a handle that no longer resolves.
  if (WindowRecord* parent = FindWindowRecord(wnd->parent)) {
    std::erase(parent->children, hwnd);
  } else {
    std::erase(State().topLevels, hwnd);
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

RECT ClientRectOf(const WindowRecord& wnd) { return RECT{0, 0, wnd.width, wnd.height}; }

WindowRecord& TopLevelOf(WindowRecord& wnd) {
  WindowRecord* current = &wnd;
  // Climbs while the parent resolves, so a window whose parent record is gone counts as its own
  // top level.
  while (WindowRecord* parent = FindWindowRecord(current->parent)) {
    current = parent;
  }
  return *current;
}

// Adds x and y of each window that has a parent, leaving out the top-level's own, which is its
// frame's place rather than a client offset. A child at (3,4) holding one at (10,5): the inner
// one's offset is (13,9).
POINT OffsetInTopLevel(const WindowRecord& wnd) {
  POINT offset{0, 0};
  for (const WindowRecord* current = &wnd; current != nullptr && current->parent != nullptr;
       current = FindWindowRecord(current->parent)) {
    offset.x += current->x;
    offset.y += current->y;
  }
  return offset;
}

bool EffectivelyVisible(const WindowRecord& wnd) {
  // Follows parents only, not owners, and stops where a parent no longer resolves.
  for (const WindowRecord* current = &wnd; current != nullptr; current = FindWindowRecord(current->parent)) {
    if ((current->style & WS_VISIBLE) == 0) {
      return false;
    }
  }
  return true;
}

bool EffectivelyEnabled(const WindowRecord& wnd) {
  for (const WindowRecord* current = &wnd; current != nullptr; current = FindWindowRecord(current->parent)) {
    if ((current->style & WS_DISABLED) != 0) {
      return false;
    }
  }
  return true;
}

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  // Starts at hwnd itself, so a window counts as its own descendant.
  for (const WindowRecord* current = FindWindowRecord(hwnd); current != nullptr;
       current = FindWindowRecord(current->parent)) {
    if (current->handle == ancestor) {
      return true;
    }
  }
  return false;
}

// Recurses into the first admitted child, topmost first, whose rectangle in wnd's client area
// holds point. Point (30,20) over a child at (10,5) sized 50 by 50 becomes (20,15) and the search
// goes on inside that child.
WindowRecord& DeepestAt(WindowRecord& wnd, POINT& point, bool (*admits)(const WindowRecord& child)) {
  // The last child is on top.
  for (auto it = wnd.children.rbegin(); it != wnd.children.rend(); ++it) {
    WindowRecord* child = FindWindowRecord(*it);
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

}  // namespace core
