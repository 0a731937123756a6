// LoadIconA and LoadCursorA: only the stock icon and arrow cursor. Their
// handles are never drawn, only passed back, so they are values that no
// handle table can hand out (generation 0), whatever number of objects the
// program makes.
#include "winapi/core/handle_table.h"
#include "winapi/winapi.h"

namespace {

const auto STOCK_ICON = reinterpret_cast<HICON>(0x00010003);
const auto STOCK_CURSOR = reinterpret_cast<HCURSOR>(0x00010005);

static_assert(core::HANDLE_INDEX_BITS + core::HANDLE_KIND_BITS <= 20,
              "the stock handles' generation bits are zero");

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr && name == IDI_APPLICATION ? STOCK_ICON : nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return instance == nullptr && name == IDC_ARROW ? STOCK_CURSOR : nullptr;
}
