// The lookups and the driver entry the core calls, answered from the test's
// windows, and the predefined classes' stand-in procedures.
#include "fake_windows.h"

#include <stdexcept>

#include "winapi/core/device_context.h"
#include "winapi/core/window_classes.h"

namespace {

// The counter is static and never reset, so handles run 0x1010, 0x1020 and onward and are never
// reused across tests.
HWND NextHandle() {
  static std::uintptr_t next = 0x1000;
  return reinterpret_cast<HWND>(next += 0x10);
}

}  // namespace

FakeWindows& Fakes() {
  static FakeWindows fakes;
  return fakes;
}

void ResetFakes() {
  // The core's contexts are freed first, before the windows and surfaces they draw on are dropped
  // with the old table.
  core::FreeAllDeviceContexts();
  Fakes() = FakeWindows{};
}

HWND FakeWindows::Add(int width, int height) {
  auto surface = std::make_unique<core::Surface>();
  if (!core::ResizeSurface(*surface, width, height, RGB(255, 255, 255))) {
    throw std::runtime_error("no test surface");
  }
  const HWND hwnd = NextHandle();
  // The map keeps a raw pointer into the surface, while surfaces keeps ownership of it. Moving the
  // unique_ptr into the vector leaves that pointer valid until the next ResetFakes.
  windows[hwnd] = FakeWindow{surface.get(), POINT{0, 0}, SIZE{width, height}};
  surfaces.push_back(std::move(surface));
  return hwnd;
}

HWND FakeWindows::AddOn(HWND host, POINT origin, SIZE size) {
  const HWND hwnd = NextHandle();
  // Shares the host's surface pointer and adds no surface of its own. windows.at throws if the
  // host is not in the table.
  windows[hwnd] = FakeWindow{windows.at(host).surface, origin, size};
  return hwnd;
}

LRESULT CALLBACK FakeButtonProc(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 1;
}

LRESULT CALLBACK FakeMessageBoxProc(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 2;
}

namespace core {

PredefinedProcs PredefinedClassProcs() {
  return PredefinedProcs{.button = FakeButtonProc, .messageBox = FakeMessageBoxProc};
}

DrawTarget DrawTargetOf(HWND hwnd) {
  const auto found = Fakes().windows.find(hwnd);
  if (found == Fakes().windows.end()) {
    // An unknown window yields a default DrawTarget, so drawing through its contexts is refused.
    return DrawTarget{};
  }
  return DrawTarget{found->second.surface, found->second.origin, found->second.size};
}

// Moves point into the child's coordinates when it falls on the child. For example, with childAt
// (4,4) and a 3x3 child, (5,5) becomes (1,1) and the child is returned. For (7,5), inside.x is 3,
// which is not below the width 3, so the window itself is returned and point is unchanged.
HWND WindowShownAt(HWND hwnd, POINT& point) {
  const auto found = Fakes().windows.find(hwnd);
  if (found == Fakes().windows.end() || found->second.child == nullptr) {
    return hwnd;
  }
  const FakeWindow& window = found->second;
  const SIZE size = Fakes().windows.at(window.child).size;
  const POINT inside{point.x - window.childAt.x, point.y - window.childAt.y};
  if (inside.x < 0 || inside.y < 0 || inside.x >= size.cx || inside.y >= size.cy) {
    return hwnd;
  }
  point = inside;
  return window.child;
}

void Present(NativeWindow window, const Surface& /*surface*/, std::span<const RECT> rects) {
  // Records the window together with its own copy of the rectangles. The surface argument is not
  // looked at.
  Fakes().presented.push_back(Presentation{window, std::vector<RECT>(rects.begin(), rects.end())});
}

}  // namespace core
