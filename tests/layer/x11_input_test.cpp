// Real pointer input (XTest) through the layer: it reaches the window under
// the pointer, never one the pointer is outside of, nothing invents moves,
// disabled windows get none, and the button control tracks the pointer.
#include "x11_fixture.h"

namespace {

// Side of the parent's client area in pixels; positions at CLIENT + 50 lie below it.
constexpr int CLIENT = 200;

class InputTest : public X11LayerTest {
 protected:
  void SetUp() override {
    X11LayerTest::SetUp();
    // Start with the pointer away from where windows appear.
    MoveToScreen(1000, 740);
    // Cleared once the window is shown, so each test sees only what its own actions cause.
    parent = CreateShown(WS_CAPTION, 100, 100, CLIENT + 6, CLIENT + 25);
    log.clear();
  }

  // The cast to short sign-extends the packed word, so a coordinate left of or above the window,
  // such as -40 stored as 0xFFD8, reads back as -40.
  static int X(const Logged& entry) { return static_cast<short>(LOWORD(entry.lParam)); }
  static int Y(const Logged& entry) { return static_cast<short>(HIWORD(entry.lParam)); }

  HWND parent = nullptr;
};

TEST_F(InputTest, MovesReachTheWindowUnderThePointerInItsOwnCoordinates) {
  // The child covers x 50..89 and y 60..89 of the parent's client area.
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 50, 60, 40, 30, parent);
  Settle();
  MoveTo(parent, 10, 20);
  ASSERT_EQ(Of(parent, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(X(Of(parent, WM_MOUSEMOVE)[0]), 10);
  EXPECT_EQ(Y(Of(parent, WM_MOUSEMOVE)[0]), 20);
  EXPECT_EQ(Of(parent, WM_MOUSEMOVE)[0].wParam, 0u);

  log.clear();
  // (55,70) in the parent is (5,10) in the child: 55 - 50 and 70 - 60.
  MoveTo(parent, 55, 70);
  ASSERT_EQ(Of(child, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(X(Of(child, WM_MOUSEMOVE)[0]), 5);
  EXPECT_EQ(Y(Of(child, WM_MOUSEMOVE)[0]), 10);
  EXPECT_TRUE(Of(parent, WM_MOUSEMOVE).empty()) << "a move over the child is not the parent's";

  // A disabled child lets its parent have the input.
  EnableWindow(child, FALSE);
  log.clear();
  // The point lies over the disabled child, yet the parent gets it in its own coordinates.
  MoveTo(parent, 60, 75);
  EXPECT_TRUE(Of(child, WM_MOUSEMOVE).empty());
  ASSERT_EQ(Of(parent, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(X(Of(parent, WM_MOUSEMOVE)[0]), 60);
}

TEST_F(InputTest, DraggingOutsideReportsNothingUntilThePointerIsBack) {
  MoveTo(parent, 30, 40);
  Button(true);
  ASSERT_EQ(Of(parent, WM_LBUTTONDOWN).size(), 1u);
  // The button is already down when the press is reported, so wParam carries MK_LBUTTON.
  EXPECT_EQ(Of(parent, WM_LBUTTONDOWN)[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(X(Of(parent, WM_LBUTTONDOWN)[0]), 30);
  EXPECT_EQ(Y(Of(parent, WM_LBUTTONDOWN)[0]), 40);

  log.clear();
  MoveTo(parent, 30, CLIENT + 50);  // below the window
  MoveTo(parent, -40, 10);          // left of it
  Button(false);
  EXPECT_TRUE(OfMessage(WM_MOUSEMOVE).empty()) << "X's implicit grab must not leak outside moves";
  EXPECT_TRUE(OfMessage(WM_LBUTTONUP).empty());

  MoveTo(parent, 5, 6);
  ASSERT_EQ(Of(parent, WM_MOUSEMOVE).size(), 1u);
  // Back inside after a release outside, no button is reported held.
  EXPECT_EQ(Of(parent, WM_MOUSEMOVE)[0].wParam, 0u);
}

TEST_F(InputTest, AWindowMovedUnderAStillPointerGetsNoMove) {
  const POINT origin = ScreenOrigin(parent);
  // The pointer sits 50 pixels right of the client area; once the window moves 100 to the right,
  // that spot is inside it without any pointer motion.
  MoveToScreen(origin.x + CLIENT + 50, origin.y + 50);
  log.clear();
  XMoveWindow(display, XWindowOf(parent), origin.x + 100, origin.y);
  XSync(display, False);
  ASSERT_TRUE(SettleUntil([&] { return ScreenOrigin(parent).x != origin.x; })) << "the window did not move";
  // One more round, so events the move produced are handled before the check.
  Settle();
  EXPECT_TRUE(OfMessage(WM_MOUSEMOVE).empty());

  // The pointer is over the window now: a real move is reported.
  MoveToScreen(origin.x + CLIENT + 51, origin.y + 50);
  EXPECT_EQ(Of(parent, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(InputTest, ADisabledWindowGetsNoInputButStillPaints) {
  // Stays disabled until the end of the test; moves and clicks inside it must yield nothing.
  EnableWindow(parent, FALSE);
  MoveTo(parent, 20, 20);
  Button(true);
  Button(false);
  MoveTo(parent, 25, 25);
  EXPECT_TRUE(OfMessage(WM_MOUSEMOVE).empty());
  EXPECT_TRUE(OfMessage(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(OfMessage(WM_LBUTTONUP).empty());

  InvalidateRect(parent, nullptr, TRUE);
  Settle();
  // Disabling does not stop painting: invalidating gives exactly one WM_PAINT.
  EXPECT_EQ(Of(parent, WM_PAINT).size(), 1u);
  EnableWindow(parent, TRUE);
}

class ButtonTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Placed at (100,100) in the parent, 30 by 20; the id passed as the menu handle comes back in
    // the low word of WM_COMMAND's wParam.
    button = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 100, 100, 30, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID)), nullptr, nullptr);
    ASSERT_NE(button, nullptr) << "the class name matches without regard to case";
    Settle();
  }

  // The top-left corner: light while raised, dark while pressed.
  bool LooksPressed() {
    // Settles first so the button has drawn its current state before its pixel is read.
    Settle();
    HDC hdc = GetDC(button);
    const COLORREF corner = GetPixel(hdc, 0, 0);
    ReleaseDC(button, hdc);
    // Only pure black counts as pressed.
    return corner == RGB(0, 0, 0);
  }

  static constexpr int ID = 42;
  HWND button = nullptr;
};

TEST_F(ButtonTest, HoldsThePointerWhilePressedAndClicksOnReleaseInside) {
  EXPECT_FALSE(LooksPressed());
  MoveTo(button, 10, 10);
  Button(true);
  EXPECT_TRUE(LooksPressed());
  // x = 50 is beyond the button's 30-pixel width.
  MoveTo(button, 50, 10);
  EXPECT_FALSE(LooksPressed()) << "outside while held it shows raised";
  EXPECT_TRUE(Of(parent, WM_MOUSEMOVE).empty()) << "the button holds the pointer while pressed";
  MoveTo(button, 5, 5);
  EXPECT_TRUE(LooksPressed()) << "back inside it shows pressed again";
  EXPECT_TRUE(OfMessage(WM_COMMAND).empty()) << "nothing before the release";
  Button(false);
  EXPECT_FALSE(LooksPressed());
  const auto commands = Of(parent, WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // Low word 42, the id; high word BN_CLICKED; lParam is the button's handle.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(ID, BN_CLICKED));
  EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
}

TEST_F(ButtonTest, ReleasedOutsideItDoesNotClick) {
  MoveTo(button, 10, 10);
  Button(true);
  // y = 60 is below the button's 20-pixel height.
  MoveTo(button, 10, 60);
  Button(false);
  EXPECT_FALSE(LooksPressed());
  EXPECT_TRUE(OfMessage(WM_COMMAND).empty());
  // The pointer is free again: moves reach the parent.
  MoveTo(parent, 10, 10);
  EXPECT_EQ(Of(parent, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(ButtonTest, DisablingTheParentCancelsAPress) {
  MoveTo(button, 10, 10);
  Button(true);
  // Disabling the parent mid-press makes the button show raised, and the later release gives no
  // WM_COMMAND.
  EnableWindow(parent, FALSE);
  EXPECT_FALSE(LooksPressed());
  Button(false);
  EXPECT_TRUE(OfMessage(WM_COMMAND).empty());
  EnableWindow(parent, TRUE);
}

}  // namespace
