// The conformance suite's fixture: a window class whose procedure logs every
// message it sees, plus bounded message pumps. Start here before reading the
// *_test.cpp files; they compare the log against tables of expected messages.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "winapi/winapi.h"

// One message as the logging procedure received it.
struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;

  bool operator==(const LoggedMessage&) const = default;
};

// A message-like note the procedure logs itself once BeginPaint has returned,
// with the paint DC in wParam, so that a table can say whether WM_ERASEBKGND
// came from inside BeginPaint.
constexpr UINT BEGIN_PAINT_RETURNED = WM_USER + 0x7000;

// Lets a failing comparison print readable messages instead of raw bytes.
void PrintTo(const LoggedMessage& entry, std::ostream* out);

class LoggingWindowTest : public ::testing::Test {
 protected:
  // What a test may put in place of the procedure's default handling of one
  // message: return true and set *result to consume it.
  using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

  void SetUp() override;
  void TearDown() override;

  // Creates a window of this test's logging class, registering the class on
  // first use with the stock brush `classBrush` names.
  HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, HMENU menu = nullptr,
              LPVOID param = nullptr, LPCSTR title = "");

  // Dispatches queued messages until the queue is empty. Fails the test
  // instead of spinning when messages never stop coming.
  void Drain();
  // Dispatches one retrieved message; fails the test and returns false,
  // without dispatching, when the same window has had the same message too
  // often in a row (a paint that is never validated).
  bool Dispatch(const MSG& msg);
  // Dispatches messages until done() holds or the deadline passes; true when
  // done() held. Waits a little between empty polls, never unboundedly.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Pumps until hwnd has finished a WM_PAINT, then empties the queue.
  bool WaitForPaint(HWND hwnd);

  // The log restricted to the given messages, in the order they were seen.
  std::vector<LoggedMessage> Seen(std::initializer_list<UINT> messages) const;
  int Count(HWND hwnd, UINT message) const;

  // Reads a rectangle of client pixels of hwnd, row by row.
  static std::vector<COLORREF> ReadPixels(HWND hwnd, int width, int height);

  int classBrush = WHITE_BRUSH;
  std::string className;
  HINSTANCE instance = nullptr;
  std::vector<LoggedMessage> log;
  // Drawing done between BeginPaint and EndPaint of every WM_PAINT.
  std::function<void(HWND, HDC)> paint;
  Handler handler;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  static LoggingWindowTest* current;
  bool registered = false;
  std::vector<HWND> created;
  MSG lastDispatched{};
  int repeats = 0;
};
