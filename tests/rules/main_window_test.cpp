// The main window's procedure as a router, driven directly against the
// recording stand-in: each of its six messages makes exactly its calls, and
// every other message reaches DefWindowProcA untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/target.h"
#include "tests/rules/recording_platform.h"
#include "win/app.h"

namespace {

using recording::CallKind;
using Kinds = std::vector<CallKind>;

// SetUp copies this handle into appInstance before every test, so the create test can check that
// the close button is made with the instance read from there.
HINSTANCE const INSTANCE = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});

// Every test here starts from an empty recording, default answers and no target, so calls left by
// one test never show up in another's Sequence.
class MainWindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset also forgets live regions, so a handle left in targetRegion by an earlier test would
    // no longer be known: PtInRegion would answer FALSE and DeleteObject would count a bad delete.
    // Clearing targetRegion keeps each test's target its own.
    recording::Reset();
    targetRegion = nullptr;
    appInstance = INSTANCE;
  }

  // A target whose rectangle reaches left of and above the client area, so
  // that coordinates taken with sign extension would land in it.
  void PutTargetAt(int left, int top) {
    // targetX and targetY are set alongside the region because the game reads them as well, for
    // example for where the label is written, and they must agree with the rectangle.
    targetX = left;
    targetY = top;
    // With the target at (100, 100), the click cases expect (100, 100) to hit and (140, 110) and
    // (120, 120) to miss, so the left and top edges belong to the target and the right and bottom
    // ones do not.
    targetRegion = CreateRectRgn(left, top, left + TARGET_WIDTH, top + TARGET_HEIGHT);
    // Only the calls are cleared and the region stays live, so a test's Sequence starts with the
    // procedure's own calls while PtInRegion and DeleteObject still know the target.
    recording::ClearCalls();
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return MainWndProc(hwnd, message, wParam, lParam);
  }

  HWND hwnd = recording::TestWindow();
};

TEST_F(MainWindowProcedure, CreateMakesTheCloseButtonAsAChildOfTheWindow) {
  // Returning 0 from WM_CREATE lets creation go on; the platform abandons the window when it gets
  // -1.
  EXPECT_EQ(Send(WM_CREATE), 0);
  // ASSERT rather than EXPECT because Calls().back() below must be the button's creation; with any
  // other sequence it could be another call, or the vector could be empty.
  ASSERT_EQ(recording::Sequence(), Kinds{CallKind::CreateWindow});
  const recording::Call& button = recording::Calls().back();
  EXPECT_EQ(button.code, 0) << "extended style";
  EXPECT_EQ(button.className, "button");
  EXPECT_EQ(button.text, "x");
  EXPECT_EQ(button.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(button.x, 325);
  EXPECT_EQ(button.y, 300);
  EXPECT_EQ(button.width, 15);
  EXPECT_EQ(button.height, 15);
  EXPECT_EQ(button.parent, hwnd);
  EXPECT_EQ(button.menu, nullptr) << "control identifier 0";
  EXPECT_EQ(button.instance, INSTANCE);
  EXPECT_EQ(button.param, nullptr);
}

TEST_F(MainWindowProcedure, DestroyDeletesTheTargetRegionThenPostsTheQuit) {
  PutTargetAt(10, 10);
  // The handle is copied before the message because the procedure may change targetRegion;
  // comparing against the copy shows that the deleted object is the one PutTargetAt made.
  const HRGN region = targetRegion;
  EXPECT_EQ(Send(WM_DESTROY), 0);
  ASSERT_EQ(recording::Sequence(), (Kinds{CallKind::DeleteObject, CallKind::PostQuitMessage}));
  EXPECT_EQ(recording::Calls()[0].object, region);
  EXPECT_EQ(recording::Calls()[1].code, 0);
  // A count of 0 shows the delete reached a live region rather than a handle the recording did not
  // know.
  EXPECT_EQ(recording::LiveRegionCount(), 0);
}

TEST_F(MainWindowProcedure, DestroyWithoutATargetStillPostsTheQuit) {
  // DeleteObject(nullptr) is still expected in order; the recording answers FALSE for a null
  // handle without counting a bad delete.
  EXPECT_EQ(Send(WM_DESTROY), 0);
  ASSERT_EQ(recording::Sequence(), (Kinds{CallKind::DeleteObject, CallKind::PostQuitMessage}));
  EXPECT_EQ(recording::Calls()[0].object, nullptr);
  EXPECT_EQ(recording::Calls()[1].code, 0);
}

TEST_F(MainWindowProcedure, PaintDrawsTheTargetBetweenBeginAndEndPaintOfTheWindow) {
  PutTargetAt(60, 70);
  EXPECT_EQ(Send(WM_PAINT), 0);
  // Sequence leaves out the debugger probes, so whether the guard looks during this message does
  // not change the expected order.
  ASSERT_EQ(recording::Sequence(),
            (Kinds{CallKind::BeginPaint, CallKind::FrameRgn, CallKind::TextOut, CallKind::EndPaint}));
  const std::vector<recording::Call>& calls = recording::Calls();
  EXPECT_EQ(calls[0].hwnd, hwnd);
  EXPECT_EQ(calls[1].hdc, recording::PaintDeviceContext()) << "the target is drawn into the paint's DC";
  EXPECT_EQ(calls[2].hdc, recording::PaintDeviceContext());
  EXPECT_EQ(calls[3].hwnd, hwnd);
  // The recording keeps the PAINTSTRUCT pointers, so equality means the very same structure, not
  // merely equal contents.
  EXPECT_EQ(calls[3].paint, calls[0].paint) << "EndPaint gets BeginPaint's PAINTSTRUCT";
}

// name serves both PrintTo and the generated test name, so it must be usable as part of a test
// name.
struct CommandCase {
  const char* name;
  WPARAM wParam;
  LPARAM lParam;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class Command : public MainWindowProcedure, public ::testing::WithParamInterface<CommandCase> {};

// Whatever the command's source, the process ends at once with 0: nothing
// else is called, nothing is destroyed first.
TEST_P(Command, EndsTheProcessAtOnceWithZero) {
  PutTargetAt(10, 10);
  try {
    // ExitProcess throws ProcessExit, so a procedure that ends the process never returns from this
    // call and control goes straight to the catch.
    Send(WM_COMMAND, GetParam().wParam, GetParam().lParam);
    ADD_FAILURE() << "WM_COMMAND returned";
  } catch (const recording::ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0u);
  }
  // A target was placed, so the lack of any DeleteObject here shows the region is not freed before
  // the exit.
  EXPECT_EQ(recording::Sequence(), Kinds{CallKind::ExitProcess});
}

// The three sources differ in both words: a button notification, a bare identifier with no
// control, and an all-ones notification code with lParam -1; each must end the process the same
// way.
INSTANTIATE_TEST_SUITE_P(Sources, Command,
                         ::testing::Values(CommandCase{"CloseButton", MAKEWPARAM(0, BN_CLICKED), 0x3D8},
                                           CommandCase{"MenuLike", 7, 0},
                                           CommandCase{"AnyCode", MAKEWPARAM(3, 0xFFFF), -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowProcedure, MoveOntoTheTargetRelocatesItAndRepaintsTheWindow) {
  PutTargetAt(100, 100);
  // (110, 105) lies inside the target at (100, 100), so the move must relocate it.
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(110, 105)), 0);
  EXPECT_EQ(recording::Sequence(),
            (Kinds{CallKind::DeleteObject, CallKind::CreateRectRgn, CallKind::InvalidateRect}));
  const auto invalidations = recording::CallsOf(CallKind::InvalidateRect);
  ASSERT_EQ(invalidations.size(), 1u);
  EXPECT_EQ(invalidations[0].hwnd, hwnd) << "the window the move came to";
}

// lParam's words are unsigned: 0xFFFF is far right or below, not -1 inside
// a target reaching past the top left corner.
TEST_F(MainWindowProcedure, MoveTakesThePointerWordsUnsigned) {
  // A target at (-5, -5) covers (-1, 10) and (10, -1), which is where a sign-extended 0xFFFF would
  // put the pointer.
  PutTargetAt(-5, -5);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFF, 10)), 0);
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 0xFFFF)), 0);
  EXPECT_TRUE(recording::Calls().empty()) << "a move far away was taken as one onto the target";
  // (30, 10) lies inside the target from (-5, -5), so this move must relocate it, showing the two
  // moves before were judged and not simply dropped.
  EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10)), 0);
  EXPECT_FALSE(recording::Calls().empty()) << "a move onto the target left it alone";
}

struct ClickCase {
  const char* name;
  int targetX, targetY;
  LPARAM lParam;
  bool hit;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class Click : public MainWindowProcedure, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, ShowsTheHitMessageOwnedByTheWindowOnlyOnAHit) {
  PutTargetAt(GetParam().targetX, GetParam().targetY);
  EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, GetParam().lParam), 0);
  if (!GetParam().hit) {
    EXPECT_TRUE(recording::Calls().empty());
    return;
  }
  // A hit makes the box and nothing else: with no DeleteObject or CreateRectRgn the target stays
  // where it was.
  ASSERT_EQ(recording::Sequence(), Kinds{CallKind::MessageBox}) << "the target must not move on a click";
  const recording::Call& box = recording::Calls().back();
  EXPECT_EQ(box.parent, hwnd) << "the box is owned by the main window";
  EXPECT_EQ(box.text, "You caught it :)");
  EXPECT_EQ(box.caption, "Gotcha");
  EXPECT_EQ(box.style, static_cast<DWORD>(MB_OK));
}

// UnsignedX and UnsignedY mirror the move test: 0xFFFF read as -1 would hit the target at (-5,
// -5), read as 65535 it misses.
INSTANTIATE_TEST_SUITE_P(Points, Click,
                         ::testing::Values(ClickCase{"Inside", 100, 100, MAKELPARAM(120, 110), true},
                                           ClickCase{"TopLeftCorner", 100, 100, MAKELPARAM(100, 100), true},
                                           ClickCase{"JustRightOf", 100, 100, MAKELPARAM(140, 110), false},
                                           ClickCase{"JustBelow", 100, 100, MAKELPARAM(120, 120), false},
                                           ClickCase{"UnsignedX", -5, -5, MAKELPARAM(0xFFFF, 10), false},
                                           ClickCase{"UnsignedY", -5, -5, MAKELPARAM(10, 0xFFFF), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowProcedure, ClickBeforeAnyTargetShowsNothing) {
  // SetUp left targetRegion null, so even a point that would lie on a target gets no box.
  EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 110)), 0);
  EXPECT_TRUE(recording::Calls().empty());
}

struct OtherCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

void PrintTo(const OtherCase& c, std::ostream* out) { *out << c.name; }

class OtherMessage : public MainWindowProcedure, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(OtherMessage, GoesToDefWindowProcUnchangedAndItsResultIsReturned) {
  PutTargetAt(100, 100);
  const OtherCase& c = GetParam();
  // Adding the message number gives each case its own expected result, so a procedure returning a
  // constant or another message's answer fails.
  const LRESULT result = 0x5EED0000 + static_cast<LRESULT>(c.message);
  recording::Answer().defWindowProcResult = result;
  EXPECT_EQ(Send(c.message, c.wParam, c.lParam), result);
  // Only DefWindowProc may appear, so handling a message partly, such as repainting before passing
  // it on, also fails.
  ASSERT_EQ(recording::Sequence(), Kinds{CallKind::DefWindowProc}) << "and nothing else";
  const recording::Call& call = recording::Calls().back();
  EXPECT_EQ(call.hwnd, hwnd);
  EXPECT_EQ(call.message, c.message);
  EXPECT_EQ(call.wParam, c.wParam);
  EXPECT_EQ(call.lParam, c.lParam);
}

// Pointer-like words in lParam for messages the game must not mistake for
// pointer input: (110, 105) lies on the target of these tests.
constexpr LPARAM ON_TARGET = MAKELPARAM(110, 105);

// WM_SIZE and WM_LBUTTONUP carry ON_TARGET so that treating either as a move or a click would
// relocate the target or show the box; WM_QUIT and WM_NULL must reach the default procedure too.
INSTANTIATE_TEST_SUITE_P(
    Messages, OtherMessage,
    ::testing::Values(OtherCase{"Close", WM_CLOSE, 0, 0},
                      OtherCase{"EraseBackground", WM_ERASEBKGND, 0xD0C, 0},
                      OtherCase{"NonClientCreate", WM_NCCREATE, 0, 0x12345678},
                      OtherCase{"NonClientDestroy", WM_NCDESTROY, 0, 0},
                      OtherCase{"Size", WM_SIZE, 0, ON_TARGET}, OtherCase{"Enable", WM_ENABLE, TRUE, 0},
                      OtherCase{"KeyDown", WM_KEYDOWN, 0x1B, 0x00010001},
                      OtherCase{"KeyUp", WM_KEYUP, 0x1B, static_cast<LPARAM>(0xC0010001)},
                      OtherCase{"Char", WM_CHAR, 'x', 0x00010001},
                      OtherCase{"LeftButtonUp", WM_LBUTTONUP, 0, ON_TARGET}, OtherCase{"Null", WM_NULL, 0, 0},
                      OtherCase{"Quit", WM_QUIT, 0, 0}, OtherCase{"User", WM_USER + 5, ~WPARAM{0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A debugger that attached since the last look ends the game before the
// message is handled, whichever message it is.
TEST_F(MainWindowProcedure, ADebuggerFoundLaterEndsTheGameBeforeTheMessageIsHandled) {
  // Five of the six handled messages are mixed with WM_CLOSE, which is not handled, so the guard's
  // check must come before any routing.
  for (UINT message : {WM_CREATE, WM_DESTROY, WM_PAINT, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_CLOSE}) {
    SCOPED_TRACE(message);
    // Reset brings clockMs back to 1000, so each pass's clock is set only by the line below:
    // WM_CREATE is 1, giving 1000 + 120000 = 121000 ms.
    recording::Reset();
    PutTargetAt(100, 100);
    recording::Answer().debuggerAttached = true;
    // Well past any interval between two looks.
    recording::Answer().clockMs += 60000UL * (message + 1);
    try {
      // ON_TARGET turns the lParam into a move or click onto the target, so handling the message
      // would leave calls beyond ExitProcess.
      Send(message, 0, ON_TARGET);
      ADD_FAILURE() << "the message was handled under a debugger";
    } catch (const recording::ProcessExit& exit) {
      // Exit code 1 tells the guard's exit apart from WM_COMMAND's exit with 0.
      EXPECT_EQ(exit.code, 1u);
    }
    // Sequence drops the probe itself, so ExitProcess alone means no part of the message was
    // handled first.
    EXPECT_EQ(recording::Sequence(), Kinds{CallKind::ExitProcess});
  }
}

}  // namespace
