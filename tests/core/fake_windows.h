// Windows as the core's drawing sees them, for tests without a platform:
// each names a client area on a surface (its own, or one it shares at an
// offset, as children will), and what the core presents is recorded. Also
// the procedures the class table registers for the predefined classes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "winapi/core/driver.h"
#include "winapi/core/window_targets.h"

struct FakeWindow {
  core::Surface* surface = nullptr;
  POINT origin{0, 0};
  SIZE size{0, 0};
  // A visible child on top, where GetPixel looks first.
  HWND child = nullptr;
  POINT childAt{0, 0};
};

struct Presentation {
  core::NativeWindow window;
  std::vector<RECT> rects;
};

// The windows and what was presented; emptied by each test's fixture.
struct FakeWindows {
  std::vector<std::unique_ptr<core::Surface>> surfaces;
  std::map<HWND, FakeWindow> windows;
  std::vector<Presentation> presented;

  // A white surface of its own of the given size.
  HWND Add(int width, int height);
  // A window at origin on another's surface.
  HWND AddOn(HWND host, POINT origin, SIZE size);
  core::Surface& SurfaceOf(HWND hwnd) { return *windows.at(hwnd).surface; }
};

FakeWindows& Fakes();
void ResetFakes();

// What the test build supplies as the predefined classes' procedures.
LRESULT CALLBACK FakeButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FakeMessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
