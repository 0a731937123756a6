// The window record and the window tree: what the core knows of each
// window, the table that hands out their handles, and the walks over
// parents, owners and children. Start reading the window system here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winapi/core/native_window.h"
#include "winapi/core/surface.h"
#include "winapi/winapi.h"

namespace core {

struct WindowClass;

// A window, without anything of the platform it shows on beyond the token
// of its native window; a driver keeps its own state per window.
struct WindowRecord {
  WindowRecord() = default;
  WindowRecord(const WindowRecord&) = delete;
  WindowRecord& operator=(const WindowRecord&) = delete;
  WindowRecord(WindowRecord&&) = delete;
  WindowRecord& operator=(WindowRecord&&) = delete;
  virtual ~WindowRecord() = default;

  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  // A child's parent; null for a top-level window.
  HWND parent = nullptr;
  // A top-level window's owner; null for children.
  HWND owner = nullptr;
  // A child's id.
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  // A child's client area within its parent's client area; where a
  // top-level window asked to be (its frame's top left corner).
  int x = 0;
  int y = 0;
  // The client area's size.
  int width = 0;
  int height = 0;
  // The frame's size, as it was asked for.
  int outerWidth = 0;
  int outerHeight = 0;
  // Bottom to top: the last one is shown over the others.
  std::vector<HWND> children;

  // The client area's pixels; a child has its own until children draw on
  // their top-level's.
  Surface surface;
  // The driver's window showing them; 0 until it is made.
  NativeWindow native = 0;

  // Bounding rectangle of the update area; empty when nothing is pending.
  RECT update{};
  bool erasePending = false;
  bool everPainted = false;
  // WM_SIZE goes out once the window is first shown.
  bool sizeSent = false;
  bool destroying = false;

  // For the predefined controls' own use.
  int controlState = 0;
  void* controlData = nullptr;
};

WindowRecord* FindWindowRecord(HWND hwnd);
// Takes the record into the table and links it to its parent (or the
// top-level list); null when the table is full, the record then gone.
HWND AddWindowRecord(std::unique_ptr<WindowRecord> record);
// Takes it out of the table and unlinks it; its children stay for the
// caller to remove.
std::unique_ptr<WindowRecord> RemoveWindowRecord(HWND hwnd);
// Every live window, parents before their children, top-level windows in
// the order they were made.
std::vector<HWND> WindowsParentFirst();
const std::vector<HWND>& TopLevelWindows();

RECT ClientRectOf(const WindowRecord& wnd);
WindowRecord& TopLevelOf(WindowRecord& wnd);
// Where wnd's client area starts within its top-level window's client area.
POINT OffsetInTopLevel(const WindowRecord& wnd);
// The window and all its ancestors have WS_VISIBLE.
bool EffectivelyVisible(const WindowRecord& wnd);
// Neither the window nor any ancestor is disabled.
bool EffectivelyEnabled(const WindowRecord& wnd);
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
// The deepest window under point (client coordinates of wnd, turned into
// those of the window found), descending only into children admits lets
// through; wnd itself when no child is there.
WindowRecord& DeepestAt(WindowRecord& wnd, POINT& point, bool (*admits)(const WindowRecord& child));

}  // namespace core
