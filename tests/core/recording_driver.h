// A driver that keeps native windows in memory, so that the core's window
// system runs without a display: what the core asked of the platform, and
// what it told the layer around a window's life, in order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "winapi/core/driver.h"

struct RecordedWindow {
  core::NativeWindowRequest request;
  bool shown = false;
  bool destroyed = false;
  std::optional<core::NativeEnd> end;
};

struct RecordingDriver {
  std::map<core::NativeWindow, RecordedWindow> windows;
  // Every call, in order, as "create 7", "show 7", "hide 7",
  // "destroy 7 alone", "hiding <hwnd>", "shown <hwnd>", "enabled <hwnd>",
  // "disabled <hwnd>", "forget <hwnd>", "release <hwnd>".
  std::vector<std::string> calls;
  // What the next CreateNativeWindow does: refuse, or grant at most this.
  bool refuseNext = false;
  std::optional<SIZE> largestClient;
  SIZE screen{1000, 800};
  core::NativeWindow next = 0;

  // The token of the native window made for hwnd; 0 when none was.
  core::NativeWindow NativeOf(HWND hwnd) const;
  // The calls whose text starts with prefix.
  std::vector<std::string> CallsStarting(const std::string& prefix) const;
};

RecordingDriver& Recorded();
// Empties the record; the windows must be gone first.
void ResetRecordedDriver();
std::string Name(HWND hwnd);
