// LoadIconA and LoadCursorA: only the stock icon and arrow cursor.
#include "winapi/winapi.h"

namespace {

// Handles of the stock icon and cursor; they are never drawn, only passed
// back, so fixed values outside every handle table do.
const auto STOCK_ICON = reinterpret_cast<HICON>(0x00010003);
const auto STOCK_CURSOR = reinterpret_cast<HCURSOR>(0x00010005);

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr && name == IDI_APPLICATION ? STOCK_ICON : nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr && name == IDC_ARROW ? STOCK_CURSOR : nullptr;
}
