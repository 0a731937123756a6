// RegisterClassA, UnregisterClassA and the lookup of classes by name.
#include "winapi/layer/classes.h"

#include <algorithm>
#include <cctype>
#include <list>

#include "winapi/layer/button.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/layer/message_box.h"

namespace layer {

namespace {

// Atoms of registered classes start where the platform's do.
constexpr ATOM FIRST_CLASS_ATOM = 0xC000;

// Everything the module holds; FreeClasses empties it.
struct ClassTable {
  // A list: the windows of a class point to it.
  std::list<WindowClass> classes;
  ATOM nextAtom = FIRST_CLASS_ATOM;
};

ClassTable& State() {
  static ClassTable state;
  return state;
}

bool SameName(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

WindowClass* Lookup(LPCSTR nameOrAtom) {
  if (nameOrAtom == nullptr) {
    return nullptr;
  }
  // The application's own classes come before predefined ones of the same
  // name, as on the platform.
  WindowClass* predefined = nullptr;
  for (WindowClass& windowClass : State().classes) {
    if (IS_INTRESOURCE(nameOrAtom) ? windowClass.atom == LOWORD(nameOrAtom)
                                   : SameName(windowClass.name, nameOrAtom)) {
      if (!windowClass.predefined) {
        return &windowClass;
      }
      predefined = &windowClass;
    }
  }
  return predefined;
}

WindowClass& Add(const char* name, UINT style, WNDPROC proc, HBRUSH background, HINSTANCE instance,
                 bool predefined) {
  WindowClass windowClass;
  windowClass.name = name;
  windowClass.atom = State().nextAtom++;
  windowClass.style = style;
  windowClass.proc = proc;
  windowClass.background = background;
  windowClass.instance = instance;
  windowClass.predefined = predefined;
  State().classes.push_back(std::move(windowClass));
  return State().classes.back();
}

void AddPredefinedClasses() {
  if (Lookup(BUTTON_CLASS) == nullptr) {
    Add(BUTTON_CLASS, CS_HREDRAW | CS_VREDRAW, ButtonProc, core::FaceBrush(), nullptr, true);
    Add(MESSAGE_BOX_CLASS, 0, MessageBoxProc, core::FaceBrush(), nullptr, true);
  }
}

}  // namespace

WindowClass* FindClass(LPCSTR nameOrAtom) {
  AddPredefinedClasses();
  return Lookup(nameOrAtom);
}

void FreeClasses() { State() = ClassTable{}; }

}  // namespace layer

using namespace layer;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
  if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr || wndClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(wndClass->lpszClassName) || wndClass->lpszClassName[0] == '\0') {
    return 0;
  }
  const WindowClass* existing = FindClass(wndClass->lpszClassName);
  if (existing != nullptr && !existing->predefined) {
    return 0;
  }
  return Add(wndClass->lpszClassName, wndClass->style, wndClass->lpfnWndProc, wndClass->hbrBackground,
             wndClass->hInstance, false)
      .atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
  WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr || windowClass->predefined || windowClass->windowCount > 0) {
    return FALSE;
  }
  State().classes.remove_if([windowClass](const WindowClass& c) { return &c == windowClass; });
  return TRUE;
}
