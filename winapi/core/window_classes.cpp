// RegisterClassA, UnregisterClassA and the lookup of classes, with the
// predefined classes registered on first need.
#include "winapi/core/window_classes.h"

#include <algorithm>
#include <cctype>
#include <list>

#include "winapi/core/gdi_objects.h"

namespace core {

namespace {

// Atoms of registered classes start where the platform's do.
constexpr ATOM FIRST_CLASS_ATOM = 0xC000;

// Everything the module holds; FreeClasses empties it.
struct ClassTable {
  // A list: the windows of a class point to it.
  std::list<WindowClass> classes;
  // Atoms grow by one per registration and are not handed out again until FreeClasses resets the
  // table.
  ATOM nextAtom = FIRST_CLASS_ATOM;
};

ClassTable& State() {
  static ClassTable state;
  return state;
}

bool SameName(const std::string& a, const char* b) {
  // The two-range std::equal is false when the lengths differ, and each byte is folded through
  // tolower, so "Button" matches "button".
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

WindowClass* Lookup(LPCSTR nameOrAtom) {
  if (nameOrAtom == nullptr) {
    return nullptr;
  }
  // The program's own classes come before predefined ones of the same name,
  // as on the platform.
  WindowClass* predefined = nullptr;
  for (WindowClass& windowClass : State().classes) {
    // An atom given with MAKEINTATOM carries it in the low word; a real pointer is compared by
    // name.
    if (IS_INTRESOURCE(nameOrAtom) ? windowClass.atom == LOWORD(reinterpret_cast<ULONG_PTR>(nameOrAtom))
                                   : SameName(windowClass.name, nameOrAtom)) {
      if (!windowClass.predefined) {
        return &windowClass;
      }
      predefined = &windowClass;
    }
  }
  // Null when neither kind matches.
  return predefined;
}

WindowClass& Add(WindowClass windowClass) {
  // std::list keeps an element's address after push_back, so the returned reference and the
  // pointers windows hold stay valid.
  windowClass.atom = State().nextAtom++;
  State().classes.push_back(std::move(windowClass));
  return State().classes.back();
}

void AddPredefinedClasses() {
  // The button class stands for both predefined classes; this runs on every FindClass call, so
  // after FreeClasses the next lookup adds them again with new atoms.
  if (Lookup(BUTTON_CLASS) != nullptr) {
    return;
  }
  const PredefinedProcs procs = PredefinedClassProcs();
  Add(WindowClass{.name = BUTTON_CLASS,
                  .style = CS_HREDRAW | CS_VREDRAW,
                  .proc = procs.button,
                  .background = FaceBrush(),
                  .predefined = true});
  Add(WindowClass{
      .name = MESSAGE_BOX_CLASS, .proc = procs.messageBox, .background = FaceBrush(), .predefined = true});
}

}  // namespace

WindowClass* FindClass(LPCSTR nameOrAtom) {
  AddPredefinedClasses();
  return Lookup(nameOrAtom);
}

void FreeClasses() { State() = ClassTable{}; }

}  // namespace core

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
  // Atom names (IS_INTRESOURCE), empty names and null procedures are refused.
  if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr || wndClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(wndClass->lpszClassName) || wndClass->lpszClassName[0] == '\0') {
    return 0;
  }
  const core::WindowClass* existing = core::FindClass(wndClass->lpszClassName);
  // A program class may shadow a predefined one of the same name but not another program class;
  // Lookup then finds it first.
  if (existing != nullptr && !existing->predefined) {
    return 0;
  }
  return core::Add(core::WindowClass{.name = wndClass->lpszClassName,
                                     .style = wndClass->style,
                                     .proc = wndClass->lpfnWndProc,
                                     .background = wndClass->hbrBackground,
                                     .instance = wndClass->hInstance})
      .atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
  core::WindowClass* windowClass = core::FindClass(className);
  // Windows still alive keep the class, since their records point into the list.
  if (windowClass == nullptr || windowClass->predefined || windowClass->windowCount > 0) {
    return FALSE;
  }
  // Removed by address, so only this element goes, whatever else shares its name.
  core::State().classes.remove_if([windowClass](const core::WindowClass& c) { return &c == windowClass; });
  return TRUE;
}
