// The table of live windows and the relations between them.
#include <algorithm>
#include <unordered_map>

#include "winapi/layer/handle_table.h"
#include "winapi/layer/window_table.h"

namespace layer {

namespace {

HandleTable<Wnd>& Table() {
  static HandleTable<Wnd> table(HandleKind::Window);
  return table;
}

std::vector<HWND>& TopLevels() {
  static std::vector<HWND> list;
  return list;
}

std::unordered_map<::Window, HWND>& ByX() {
  static std::unordered_map<::Window, HWND> map;
  return map;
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

Wnd* FindWnd(HWND hwnd) { return Table().Find(reinterpret_cast<std::uintptr_t>(hwnd)); }

HWND AddWnd(std::unique_ptr<Wnd> wnd) {
  Wnd* raw = wnd.get();
  const auto hwnd = reinterpret_cast<HWND>(Table().Add(std::move(wnd)));
  if (hwnd == nullptr) {
    return nullptr;
  }
  raw->handle = hwnd;
  if (raw->parent == nullptr) {
    TopLevels().push_back(hwnd);
  } else if (Wnd* parent = FindWnd(raw->parent)) {
    parent->children.push_back(hwnd);
  }
  return hwnd;
}

std::unique_ptr<Wnd> RemoveWnd(HWND hwnd) {
  std::unique_ptr<Wnd> wnd = Table().Remove(reinterpret_cast<std::uintptr_t>(hwnd));
  if (!wnd) {
    return nullptr;
  }
  std::vector<HWND>& siblings = TopLevels();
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
  for (HWND top : TopLevels()) {
    AppendSubtree(top, all);
  }
  return all;
}

const std::vector<HWND>& TopLevelWindows() { return TopLevels(); }

Wnd* FindWndByX(::Window xwindow) {
  const auto found = ByX().find(xwindow);
  return found != ByX().end() ? FindWnd(found->second) : nullptr;
}

void RememberXWindow(::Window xwindow, HWND hwnd) { ByX()[xwindow] = hwnd; }

void ForgetXWindow(::Window xwindow) { ByX().erase(xwindow); }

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

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  for (const Wnd* current = FindWnd(hwnd); current != nullptr; current = FindWnd(current->parent)) {
    if (current->handle == ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace layer
