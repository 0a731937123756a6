// The recording stand-ins for the window, message and process calls of the
// front end (WinMain and the main window's procedure).
#include <cstdint>

#include "tests/rules/recording_platform.h"

using recording::Call;
using recording::CallKind;

namespace {

// Only kind is set; every other field keeps the header's default, so a test sees null or zero for
// anything a call did not pass.
Call Of(CallKind kind) {
  Call call;
  call.kind = kind;
  return call;
}

// std::string cannot be built from a null pointer, so a missing text is recorded as empty.
std::string TextOrEmpty(LPCSTR text) { return text != nullptr ? text : ""; }

// Stock icon and cursor: fixed, distinct from every other test handle.
HICON const applicationIcon = reinterpret_cast<HICON>(std::uintptr_t{0x1C0});
// LoadIconA and LoadCursorA hand these out only for the stock requests and null otherwise, so a
// wrong instance or name shows up as a null icon or cursor in the recorded class.
HCURSOR const arrowCursor = reinterpret_cast<HCURSOR>(std::uintptr_t{0xA770});

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  // IDI_APPLICATION is an integer resource identifier made into a pointer, so comparing the
  // pointer itself is the right check.
  return instance == nullptr && name == IDI_APPLICATION ? applicationIcon : nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr && name == IDC_ARROW ? arrowCursor : nullptr;
}

// Fields are reused: x and y take the class and window extra bytes, and text takes the menu name.
// The nonzero atom makes registration look successful.
ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
  Call call = Of(CallKind::RegisterClass);
  call.style = wndClass->style;
  call.proc = wndClass->lpfnWndProc;
  call.instance = wndClass->hInstance;
  call.brush = wndClass->hbrBackground;
  call.className = TextOrEmpty(wndClass->lpszClassName);
  call.text = TextOrEmpty(wndClass->lpszMenuName);
  call.x = wndClass->cbClsExtra;
  call.y = wndClass->cbWndExtra;
  call.icon = wndClass->hIcon;
  call.cursor = wndClass->hCursor;
  recording::Record(call);
  return 0xC001;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  Call call = Of(CallKind::CreateWindow);
  call.code = static_cast<int>(exStyle);
  call.className = TextOrEmpty(className);
  call.text = TextOrEmpty(windowName);
  call.style = style;
  call.x = x;
  call.y = y;
  call.width = width;
  call.height = height;
  call.parent = parent;
  call.menu = menu;
  call.instance = instance;
  call.param = param;
  recording::Record(call);
  // A test can set createdWindow to change what the caller gets back, including null.
  return recording::Answer().createdWindow;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  Call call = Of(CallKind::ShowWindow);
  call.hwnd = hwnd;
  call.code = cmdShow;
  recording::Record(call);
  // FALSE tells the caller the window was hidden before.
  return FALSE;
}

// The queue is always empty and the quit already asked for: the loop ends
// at once with the code of the last PostQuitMessage, 0 if none.
BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT /*filterMin*/, UINT /*filterMax*/) {
  Call call = Of(CallKind::GetMessage);
  call.hwnd = hwnd;
  recording::Record(call);
  int code = 0;
  // The last PostQuitMessage wins: codes 3 then 0 end the loop with 0.
  for (const Call& earlier : recording::Calls()) {
    if (earlier.kind == CallKind::PostQuitMessage) {
      code = earlier.code;
    }
  }
  *msg = MSG{};
  msg->message = WM_QUIT;
  msg->wParam = static_cast<WPARAM>(code);
  // FALSE is what makes a GetMessage loop stop.
  return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* /*msg*/) { return FALSE; }
LRESULT WINAPI DispatchMessageA(const MSG* /*msg*/) { return 0; }

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Call call = Of(CallKind::BeginPaint);
  call.hwnd = hwnd;
  // The caller's pointer is recorded before the structure is filled, so a test can match it
  // against the one EndPaint receives.
  call.paint = paint;
  recording::Record(call);
  *paint = PAINTSTRUCT{};
  paint->hdc = recording::PaintDeviceContext();
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  Call call = Of(CallKind::EndPaint);
  call.hwnd = hwnd;
  call.paint = paint;
  // EndPaint reads the DC from the structure, which shows whether the same filled structure came
  // back.
  call.hdc = paint->hdc;
  recording::Record(call);
  return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
  Call call = Of(CallKind::PostQuitMessage);
  call.code = exitCode;
  recording::Record(call);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Call call = Of(CallKind::MessageBox);
  call.parent = owner;
  call.text = TextOrEmpty(text);
  call.caption = TextOrEmpty(caption);
  call.style = type;
  recording::Record(call);
  // IDOK answers as if the user pressed OK.
  return IDOK;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Call call = Of(CallKind::DefWindowProc);
  call.hwnd = hwnd;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  recording::Record(call);
  return recording::Answer().defWindowProcResult;
}

void WINAPI ExitProcess(UINT exitCode) {
  Call call = Of(CallKind::ExitProcess);
  call.code = static_cast<int>(exitCode);
  // Recorded before the throw so Sequence shows the exit even though nothing after it runs.
  recording::Record(call);
  throw recording::ProcessExit{exitCode};
}
