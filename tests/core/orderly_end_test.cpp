// The orderly end's part in the core: nothing the core's tables held is
// found once it has run, and what is made on first need comes back.
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/orderly_end.h"
#include "winapi/core/window_classes.h"
#include "winapi/winapi.h"

namespace {

LRESULT CALLBACK Procedure(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

TEST(OrderlyEnd, FreesDeviceContextsGdiObjectsAndClasses) {
  ResetFakes();
  const HWND hwnd = Fakes().Add(4, 4);
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 4, 4}, false);
  const HRGN region = CreateRectRgn(0, 0, 2, 2);
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "EndingClass";
  windowClass.hbrBackground = white;
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  ASSERT_NE(core::FindDeviceContext(hdc), nullptr);
  ASSERT_NE(core::FindRegion(region), nullptr);
  ASSERT_NE(core::FindBrush(white), nullptr);

  core::FreeCoreTables();
  EXPECT_EQ(core::FindDeviceContext(hdc), nullptr);
  EXPECT_EQ(core::FindRegion(region), nullptr);
  EXPECT_EQ(core::FindClass("EndingClass"), nullptr);
  EXPECT_NE(core::FindClass("button"), nullptr) << "the predefined classes come back on need";
  EXPECT_NE(core::FindBrush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), nullptr)
      << "the stock brushes come back on need";
  ResetFakes();
  core::FreeCoreTables();
}

}  // namespace
