// The logging window class and the bounded pumps the conformance tests share.
#include "logging_window.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// No test in the suite sees more than a few hundred messages; a queue that
// keeps producing past this is broken and must fail, not hang the run.
constexpr int DRAIN_LIMIT = 10000;
// The same message for the same window this often in a row, with nothing
// else between, is one that is never dealt with: a WM_PAINT whose update
// area nobody validates comes back for ever.
constexpr int REPEAT_LIMIT = 200;
// How long a pump sleeps when the queue is empty before looking again.
constexpr std::chrono::milliseconds POLL_INTERVAL(2);

// Names only the messages these tests log; for any other it returns null and PrintTo prints a
// number.
const char* MessageName(UINT message) {
  switch (message) {
    case WM_CREATE:
      return "WM_CREATE";
    case WM_DESTROY:
      return "WM_DESTROY";
    case WM_PAINT:
      return "WM_PAINT";
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_QUIT:
      return "WM_QUIT";
    case WM_ERASEBKGND:
      return "WM_ERASEBKGND";
    case WM_NCCREATE:
      return "WM_NCCREATE";
    case WM_NCDESTROY:
      return "WM_NCDESTROY";
    case WM_COMMAND:
      return "WM_COMMAND";
    // A pseudo-message that Handle logs itself once BeginPaint has returned.
    case BEGIN_PAINT_RETURNED:
      return "(BeginPaint returned)";
    default:
      return nullptr;
  }
}

}  // namespace

// gtest prints logged messages with this in failure messages. WM_USER + 5 prints as "WM_USER+5";
// an unnamed message below WM_USER prints in hex.
void PrintTo(const LoggedMessage& entry, std::ostream* out) {
  *out << "{hwnd " << static_cast<const void*>(entry.hwnd) << ", ";
  if (const char* name = MessageName(entry.message)) {
    *out << name;
  } else if (entry.message >= WM_USER) {
    *out << "WM_USER+" << (entry.message - WM_USER);
  } else {
    *out << "0x" << std::hex << entry.message << std::dec;
  }
  *out << ", wParam " << entry.wParam << ", lParam " << entry.lParam << "}";
}

// The one fixture that Procedure passes messages to; it is set in SetUp and cleared in TearDown.
LoggingWindowTest* LoggingWindowTest::current = nullptr;

void LoggingWindowTest::SetUp() {
  current = this;
  instance = GetModuleHandleA(nullptr);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Each test gets a class of its own, named after its suite and its name.
  className = std::string("conformance.") + info->test_suite_name() + "." + info->name();
  // Leftovers of an earlier test must not be mistaken for this one's.
  Drain();
}

void LoggingWindowTest::TearDown() {
  // The handlers are cleared before the windows go, so destruction messages never reach lambdas
  // that may capture a test's locals.
  paint = nullptr;
  handler = nullptr;
  // Windows are destroyed newest first, each only if it still exists. Drain then dispatches the
  // messages this produces, and only after that is the class unregistered, once no window of it is
  // left.
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    if (IsWindow(*it)) {
      DestroyWindow(*it);
    }
  }
  Drain();
  if (registered) {
    EXPECT_TRUE(UnregisterClassA(className.c_str(), instance)) << className;
  }
  current = nullptr;
}

HWND LoggingWindowTest::Create(DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                               LPVOID param, LPCSTR title) {
  // The class is registered on the first Create of a test, with the fixture's classBrush as its
  // background.
  if (!registered) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(classBrush));
    windowClass.lpszClassName = className.c_str();
    registered = RegisterClassA(&windowClass) != 0;
    EXPECT_TRUE(registered) << "RegisterClassA " << className;
  }
  HWND hwnd =
      CreateWindowExA(0, className.c_str(), title, style, x, y, width, height, parent, menu, instance, param);
  EXPECT_NE(hwnd, nullptr) << "CreateWindowExA " << className;
  if (hwnd != nullptr) {
    created.push_back(hwnd);
  }
  return hwnd;
}

// Counts how often the same message for the same window comes in a row. The 201st such message
// adds a failure and returns false without dispatching, which stops the pump that called it.
bool LoggingWindowTest::Dispatch(const MSG& msg) {
  if (msg.hwnd == lastDispatched.hwnd && msg.message == lastDispatched.message) {
    ++repeats;
  } else {
    lastDispatched = msg;
    repeats = 1;
  }
  if (repeats > REPEAT_LIMIT) {
    std::ostringstream what;
    PrintTo(LoggedMessage{msg.hwnd, msg.message, msg.wParam, msg.lParam}, &what);
    ADD_FAILURE() << what.str() << " came " << repeats << " times in a row and keeps coming"
                  << (msg.message == WM_PAINT ? ": the window's update area is never validated" : "");
    return false;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

// Dispatches until the queue is empty, which also resets the repeat count. It stops at a runaway
// message, or after DRAIN_LIMIT messages with a failure.
void LoggingWindowTest::Drain() {
  MSG msg;
  for (int i = 0; i < DRAIN_LIMIT; ++i) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      repeats = 0;
      return;
    }
    if (!Dispatch(msg)) {
      return;
    }
  }
  ADD_FAILURE() << "the message queue never ran empty";
}

// Dispatches messages until done() holds, giving true, or until the timeout or a runaway message,
// giving false.
bool LoggingWindowTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG msg;
    // The deadline holds while messages keep coming, too.
    while (!done() && std::chrono::steady_clock::now() < deadline &&
           PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!Dispatch(msg)) {
        return false;
      }
    }
    if (done()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // The loop sleeps only once the queue is empty, so a busy queue is served without delay.
    std::this_thread::sleep_for(POLL_INTERVAL);
  }
}

bool LoggingWindowTest::WaitForPaint(HWND hwnd) {
  // Looks for the marker of this window anywhere in the log, including paints logged earlier in
  // the test. The Drain that follows dispatches whatever is still queued, a WM_PAINT for a still
  // invalid update area included.
  const bool painted = PumpUntil([&] {
    return std::any_of(log.begin(), log.end(), [&](const LoggedMessage& entry) {
      return entry.hwnd == hwnd && entry.message == BEGIN_PAINT_RETURNED;
    });
  });
  Drain();
  return painted;
}

// The logged entries whose message is in the list, in the order they came.
std::vector<LoggedMessage> LoggingWindowTest::Seen(std::initializer_list<UINT> messages) const {
  std::vector<LoggedMessage> kept;
  for (const auto& entry : log) {
    if (std::find(messages.begin(), messages.end(), entry.message) != messages.end()) {
      kept.push_back(entry);
    }
  }
  return kept;
}

int LoggingWindowTest::Count(HWND hwnd, UINT message) const {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const LoggedMessage& entry) {
    return entry.hwnd == hwnd && entry.message == message;
  }));
}

// Reads through a DC from GetDC, outside any paint, one pixel at a time, row by row, into y *
// width + x.
std::vector<COLORREF> LoggingWindowTest::ReadPixels(HWND hwnd, int width, int height) {
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  HDC hdc = GetDC(hwnd);
  EXPECT_NE(hdc, nullptr);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(GetPixel(hdc, x, y));
    }
  }
  ReleaseDC(hwnd, hdc);
  return pixels;
}

LRESULT CALLBACK LoggingWindowTest::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // With no fixture active, as between tests, messages get default handling.
  if (current == nullptr) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return current->Handle(hwnd, message, wParam, lParam);
}

LRESULT LoggingWindowTest::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message is logged first, even one that the test's handler then takes. A handler that
  // returns true supplies the result through its last argument.
  log.push_back({hwnd, message, wParam, lParam});
  LRESULT result = 0;
  if (handler && handler(hwnd, message, wParam, lParam, &result)) {
    return result;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the update area, so the same WM_PAINT does not come back.
    // The marker holds the paint's DC in its wParam.
    HDC hdc = BeginPaint(hwnd, &ps);
    log.push_back({hwnd, BEGIN_PAINT_RETURNED, reinterpret_cast<WPARAM>(hdc), 0});
    if (paint) {
      paint(hwnd, hdc);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
