// The recording driver's entries and the layer's hooks around a window's
// life, recorded instead of done.
#include "recording_driver.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "winapi/core/window_life_hooks.h"

// A function-local static, so every driver entry and every test share one record.
RecordingDriver& Recorded() {
  static RecordingDriver driver;
  return driver;
}

// Assigning a fresh RecordingDriver also clears refuseNext and largestClient and restarts the
// token counter, so the next window is again token 1.
void ResetRecordedDriver() { Recorded() = RecordingDriver{}; }

// The handle as the stream prints a pointer; this is the "<hwnd>" part of recorded calls.
std::string Name(HWND hwnd) {
  std::ostringstream out;
  out << hwnd;
  return out.str();
}

// This is a linear search over all windows, destroyed ones included. Tokens come from a
// pre-incremented counter starting at 0, so 0 never names a window.
core::NativeWindow RecordingDriver::NativeOf(HWND hwnd) const {
  for (const auto& [token, window] : windows) {
    if (window.request.hwnd == hwnd) {
      return token;
    }
  }
  return 0;
}

// Matches stay in the order they were recorded.
std::vector<std::string> RecordingDriver::CallsStarting(const std::string& prefix) const {
  std::vector<std::string> found;
  std::ranges::copy_if(calls, std::back_inserter(found),
                       [&](const std::string& call) { return call.starts_with(prefix); });
  return found;
}

namespace {

// The final return covers a value outside the three enumerators.
const char* EndName(core::NativeEnd end) {
  switch (end) {
    case core::NativeEnd::Alone:
      return "alone";
    case core::NativeEnd::WithItsParent:
      return "with its parent";
    case core::NativeEnd::WithTheProgram:
      return "with the program";
  }
  return "?";
}

}  // namespace

namespace core {

SIZE ScreenSize() { return Recorded().screen; }

// A refusal lasts for one call only: the flag is cleared, "refuse" is recorded, and no token is
// used. The request is stored as asked, but the granted client is clamped on each side separately;
// for example, 500x300 under a largest client of 400x400 gives 400x300.
std::optional<NativeWindowMade> CreateNativeWindow(const NativeWindowRequest& request) {
  RecordingDriver& driver = Recorded();
  if (driver.refuseNext) {
    driver.refuseNext = false;
    driver.calls.push_back("refuse");
    return std::nullopt;
  }
  const NativeWindow token = ++driver.next;
  driver.windows[token] =
      RecordedWindow{.request = request, .shown = false, .destroyed = false, .end = std::nullopt};
  driver.calls.push_back("create " + std::to_string(token));
  SIZE client = request.client;
  if (driver.largestClient) {
    client.cx = std::min(client.cx, driver.largestClient->cx);
    client.cy = std::min(client.cy, driver.largestClient->cy);
  }
  return NativeWindowMade{.window = token, .client = client};
}

// map::at throws for a token never made, so showing an unknown window fails the test rather than
// adding an entry.
void ShowNativeWindow(NativeWindow window, bool shown) {
  Recorded().windows.at(window).shown = shown;
  Recorded().calls.push_back((shown ? "show " : "hide ") + std::to_string(window));
}

// The destroyed flag is set only after the call is recorded, so only a repeat destroy is marked
// "again". The end is overwritten with the latest one.
void DestroyNativeWindow(NativeWindow window, NativeEnd end) {
  RecordedWindow& recorded = Recorded().windows.at(window);
  recorded.end = end;
  Recorded().calls.push_back("destroy " + std::to_string(window) + " " + EndName(end) +
                             (recorded.destroyed ? " again" : ""));
  recorded.destroyed = true;
}

std::unique_ptr<WindowRecord> NewWindowRecord() { return std::make_unique<WindowRecord>(); }

// These layer hooks only append their call; they change no window.
void ReleaseCaptureWithin(HWND hwnd) { Recorded().calls.push_back("release " + Name(hwnd)); }

void OnHiding(HWND hwnd) { Recorded().calls.push_back("hiding " + Name(hwnd)); }

void OnShown(HWND hwnd) { Recorded().calls.push_back("shown " + Name(hwnd)); }

void OnEnabledChanged(HWND hwnd, bool enabled) {
  Recorded().calls.push_back((enabled ? "enabled " : "disabled ") + Name(hwnd));
}

void ForgetQueuedMessages(HWND hwnd) { Recorded().calls.push_back("forget " + Name(hwnd)); }

}  // namespace core
