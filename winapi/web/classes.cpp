// Window classes: RegisterClassA, UnregisterClassA and the lookup, with the
// layer's predefined "button" and message box classes.
#include <strings.h>

#include <list>

#include "winapi/web/state.h"

namespace web {

namespace {

std::list<WindowClass>& Classes() {
  static std::list<WindowClass> classes = [] {
    std::list<WindowClass> predefined;
    predefined.push_back(WindowClass{BUTTON_CLASS, 0xC001, ButtonProc, nullptr, 0, true});
    predefined.push_back(WindowClass{MESSAGE_BOX_CLASS, 0xC002, MessageBoxProc, nullptr, 0, true});
    return predefined;
  }();
  return classes;
}

ATOM nextAtom = 0xC010;

}  // namespace

// A class is named by its name (any case) or by its atom.
WindowClass* FindClass(LPCSTR name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (WindowClass& windowClass : Classes()) {
    if (IS_INTRESOURCE(name) ? windowClass.atom == LOWORD(reinterpret_cast<ULONG_PTR>(name))
                             : strcasecmp(windowClass.name.c_str(), name) == 0) {
      return &windowClass;
    }
  }
  return nullptr;
}

}  // namespace web

using namespace web;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
  if (wndClass == nullptr || wndClass->lpszClassName == nullptr || IS_INTRESOURCE(wndClass->lpszClassName) ||
      wndClass->lpfnWndProc == nullptr || FindClass(wndClass->lpszClassName) != nullptr) {
    return 0;
  }
  Classes().push_back(WindowClass{wndClass->lpszClassName, nextAtom++, wndClass->lpfnWndProc,
                                  wndClass->hbrBackground, 0, false});
  return Classes().back().atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
  WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr || windowClass->predefined || windowClass->windows > 0) {
    return FALSE;
  }
  Classes().remove_if([windowClass](const WindowClass& c) { return &c == windowClass; });
  return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  // One module: the program itself, with a made-up but constant handle.
  return moduleName == nullptr ? reinterpret_cast<HMODULE>(0x400000) : nullptr;
}
