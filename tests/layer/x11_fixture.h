// Fixture for the layer's tests on a real X server: logging windows made
// through the layer, and a second X connection of the test's own that reads
// window properties and drives the pointer with XTest, as a user would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "winapi/layer/x11.h"
#include "winapi/winapi.h"

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class X11LayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the logging class; shown ones are waited for until they are
  // on screen and painted.
  HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, HMENU id = nullptr);
  HWND CreateShown(DWORD style, int x, int y, int width, int height);

  ::Window XWindowOf(HWND hwnd) const;
  // A property of an X window as the window manager reads it: 32-bit items,
  // or the bytes of an 8-bit one; empty when it is missing.
  std::vector<long> Property(::Window window, const char* name, Atom* type = nullptr) const;
  // Where the client area's corner is on the screen.
  POINT ScreenOrigin(HWND hwnd) const;

  // Real pointer input through XTest, at client coordinates of hwnd or at a
  // screen position.
  void MoveTo(HWND hwnd, int x, int y);
  void MoveToScreen(int x, int y);
  void Button(bool press);

  // Handles everything the X server has sent so far, then every queued
  // message. Fails the test, instead of spinning, on a message that keeps
  // coming back.
  void Settle();
  // Settles until done() holds, within a bounded time; at once false after
  // a message that keeps coming back.
  bool SettleUntil(const std::function<bool()>& done);

  std::vector<Logged> Of(HWND hwnd, UINT message) const;
  std::vector<Logged> OfMessage(UINT message) const;

  Display* display = nullptr;
  std::vector<Logged> log;
  // Called for every message the logging windows get, after it is logged.
  std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static X11LayerTest* current;
  std::vector<HWND> created;
  bool endless = false;
};

inline constexpr char LOGGING_CLASS[] = "LayerX11Logging";
