// The X11 fixture: logging windows, pointer input through XTest, and
// bounded waits driven by the layer's own X connection.
#include "x11_fixture.h"

#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>

#include "winapi/layer/display.h"
#include "winapi/layer/window_table.h"

// The running test, so that the static window procedure, which gets no fixture pointer, can log to
// it; it is null outside SetUp..TearDown.
X11LayerTest* X11LayerTest::current = nullptr;

namespace {

// Upper bound on the whole of one SettleUntil wait.
constexpr auto DEADLINE = std::chrono::seconds(5);
// The same message for the same window this often in a row, with the queue
// never running empty, is one nobody deals with: a WM_PAINT whose update
// area is never validated comes back for ever.
constexpr int REPEAT_LIMIT = 200;

void Sync() {
  // A round trip on the layer's connection: every event the server made
  // before it is then in the layer's queue.
  XSync(layer::OpenConnection().display, False);
}

}  // namespace

// Logs each message a logging-class window gets, then calls the test's hook, then gives the
// default handling; with no test running, only the default handling happens.
LRESULT CALLBACK X11LayerTest::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current != nullptr) {
    current->log.push_back(Logged{hwnd, message, wParam, lParam});
    if (current->onMessage) {
      current->onMessage(hwnd, message, wParam, lParam);
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void X11LayerTest::SetUp() {
  // Set first so that messages sent during any later setup or window creation are already logged.
  current = this;
  display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "the test's own X connection";
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor))
      << "XTest is needed to move the pointer";
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  // Erased client areas of the logging class come out white, which pixel checks on these windows
  // compare against.
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = LOGGING_CLASS;
  ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void X11LayerTest::TearDown() {
  // Only windows made without a parent are listed here; Create records nothing else.
  for (HWND hwnd : created) {
    DestroyWindow(hwnd);
  }
  // Handles the messages the destruction produces before the class goes away.
  Settle();
  EXPECT_TRUE(UnregisterClassA(LOGGING_CLASS, nullptr));
  if (display != nullptr) {
    XCloseDisplay(display);
  }
  current = nullptr;
}

HWND X11LayerTest::Create(DWORD style, int x, int y, int width, int height, HWND parent, HMENU id) {
  const HWND hwnd = CreateWindowExA(0, LOGGING_CLASS, "Layer test", style, x, y, width, height, parent, id,
                                    nullptr, nullptr);
  EXPECT_NE(hwnd, nullptr);
  if (parent == nullptr) {
    created.push_back(hwnd);
  }
  return hwnd;
}

HWND X11LayerTest::CreateShown(DWORD style, int x, int y, int width, int height) {
  const HWND hwnd = Create(style, x, y, width, height);
  ShowWindow(hwnd, SW_SHOW);
  // Waits until X reports the window viewable and a WM_PAINT has been logged, so a test starts
  // from a window that is on screen and painted.
  const bool shown = SettleUntil([&] {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, XWindowOf(hwnd), &attributes);
    return attributes.map_state == IsViewable && !Of(hwnd, WM_PAINT).empty();
  });
  EXPECT_TRUE(shown) << "the window never came on screen";
  return hwnd;
}

::Window X11LayerTest::XWindowOf(HWND hwnd) const { return layer::XWindowOf(hwnd); }

std::vector<long> X11LayerTest::Property(::Window window, const char* name, Atom* type) const {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Asks for at most 64 32-bit units from offset 0, of any type, without deleting the property.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, AnyPropertyType,
                         &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items back as longs; a 16-bit property matches neither branch and gives an
    // empty result.
    if (format == 32) {
      const auto* longs = reinterpret_cast<const long*>(data);
      items.assign(longs, longs + count);
    } else if (format == 8) {
      items.assign(data, data + count);
    }
    XFree(data);
  }
  // The type is written even when the read failed, and then stays 0.
  if (type != nullptr) {
    *type = actualType;
  }
  return items;
}

POINT X11LayerTest::ScreenOrigin(HWND hwnd) const {
  int x = 0;
  int y = 0;
  ::Window child = 0;
  // Translating the window's (0,0) into root coordinates gives the client corner on the screen;
  // the child window found is not used.
  XTranslateCoordinates(display, XWindowOf(hwnd), DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return POINT{x, y};
}

void X11LayerTest::MoveTo(HWND hwnd, int x, int y) {
  const POINT origin = ScreenOrigin(hwnd);
  MoveToScreen(origin.x + x, origin.y + y);
}

void X11LayerTest::MoveToScreen(int x, int y) {
  // Screen -1 makes XTest use the screen the pointer is on.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  // Flushes the fake event to the server before Settle, whose own round trip on the layer's
  // connection then brings the resulting events in.
  XSync(display, False);
  Settle();
}

void X11LayerTest::Button(bool press) {
  // Button 1; press chooses between down and up.
  XTestFakeButtonEvent(display, 1, press ? True : False, CurrentTime);
  XSync(display, False);
  Settle();
}

void X11LayerTest::Settle() {
  Sync();
  MSG msg;
  MSG last{};
  int repeats = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Counts identical (window, message) pairs in a row, starting again at 1 on any other pair;
    // the 201st such message in a row fails the test.
    repeats = msg.hwnd == last.hwnd && msg.message == last.message ? repeats + 1 : 1;
    last = msg;
    if (repeats > REPEAT_LIMIT) {
      ADD_FAILURE() << "message 0x" << std::hex << msg.message << std::dec << " for window " << msg.hwnd
                    << " came " << repeats << " times in a row and keeps coming"
                    << (msg.message == WM_PAINT ? ": the window's update area is never validated" : "");
      // Tells SettleUntil to give up at once; whatever is still queued stays there.
      endless = true;
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool X11LayerTest::SettleUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
  for (;;) {
    Settle();
    if (done()) {
      return true;
    }
    // Checked after done(), so a condition met by the last settle still counts as success.
    if (endless) {
      return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    // Woken by the next event from the server, or by the deadline; a
    // condition the window manager fulfils on its own (mapping, moving)
    // is looked at again every few milliseconds.
    pollfd fd{ConnectionNumber(layer::OpenConnection().display), POLLIN, 0};
    // Sleeps at most 20 ms, or less near the deadline (7 ms left means a 7 ms wait), and wakes
    // early when the layer's socket has data.
    poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 20)));
  }
}

// The logged entries for one window and message, in the order they arrived.
std::vector<Logged> X11LayerTest::Of(HWND hwnd, UINT message) const {
  std::vector<Logged> found;
  for (const Logged& entry : log) {
    if (entry.hwnd == hwnd && entry.message == message) {
      found.push_back(entry);
    }
  }
  return found;
}

// Like Of, but across every window.
std::vector<Logged> X11LayerTest::OfMessage(UINT message) const {
  std::vector<Logged> found;
  for (const Logged& entry : log) {
    if (entry.message == message) {
      found.push_back(entry);
    }
  }
  return found;
}
