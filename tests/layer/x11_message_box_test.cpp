// MessageBoxA on a real X server with a window manager: a modal dialog of
// its owner, disabling the owner while it is open, answered IDOK every way.
// The fixture first: GoogleTest must come before the X headers' macros.
#include "x11_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "winapi/core/message_box_layout.h"
#include "winapi/layer/classes.h"
#include "winapi/layer/display.h"
#include "winapi/layer/window_table.h"

namespace {

// A private message posted to the owner before MessageBoxA runs, so that only the box's own
// message loop can retrieve and dispatch it; WM_USER + 1 keeps it clear of system message numbers.
constexpr UINT INSPECT = WM_USER + 1;
// Two lines on purpose, so the box must lay out multi-line text; the same string is passed to
// core::LayOutMessageBox to compute the expected size.
constexpr const char* TEXT = "You caught it :)\nSecond line";

// Every test here needs an owner window, so SetUp creates one with a caption, shown at 100,100 and
// 350×350 overall.
class MessageBoxTest : public X11LayerTest {
 protected:
  void SetUp() override {
    X11LayerTest::SetUp();
    owner = CreateShown(WS_CAPTION, 100, 100, 350, 350);
  }

  // The open message box, found through the layer's window table.
  static HWND OpenBox() {
    // Returns the first top-level window whose registered class is the message box class, or
    // nullptr; the tests use nullptr to check that the box was destroyed after MessageBoxA
    // returned.
    for (HWND hwnd : layer::TopLevelWindows()) {
      const layer::Wnd* wnd = layer::FindWnd(hwnd);
      if (wnd != nullptr && wnd->windowClass->name == layer::MESSAGE_BOX_CLASS) {
        return hwnd;
      }
    }
    return nullptr;
  }

  // The box is expected to have exactly one child, taken as its OK button; with any other child
  // count this returns nullptr, so the callers' ASSERT_NE fails.
  static HWND OkButton(HWND box) {
    const layer::Wnd* wnd = layer::FindWnd(box);
    return wnd != nullptr && wnd->children.size() == 1 ? wnd->children[0] : nullptr;
  }

  // Whether the XA_ATOM list property holds the named atom.
  bool Has(::Window window, const char* property, const char* name) const {
    Atom type = 0;
    const std::vector<long> atoms = Property(window, property, &type);
    const auto atom = static_cast<long>(XInternAtom(display, name, False));
    return type == XA_ATOM && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
  }

  // Runs inspect inside the box's own message loop, once the box is on
  // screen, then answers it with the given message.
  int ShowAndAnswer(const std::function<void(HWND box)>& inspect,
                    const std::function<void(HWND box)>& answer) {
    // The handler reacts only to INSPECT on the owner and captures inspect and answer by
    // reference, which is fine only while ShowAndAnswer is still running; clearing onMessage
    // afterwards keeps it from outliving them.
    onMessage = [&](HWND hwnd, UINT message, WPARAM, LPARAM) {
      if (hwnd != owner || message != INSPECT) {
        return;
      }
      const HWND box = OpenBox();
      ASSERT_NE(box, nullptr) << "no message box while MessageBoxA runs";
      // Polls until the box's X window is viewable, i.e. actually mapped on screen, before
      // inspecting it.
      const bool shown = SettleUntil([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, XWindowOf(box), &attributes);
        return attributes.map_state == IsViewable;
      });
      EXPECT_TRUE(shown) << "the box never came on screen";
      inspect(box);
      answer(box);
    };
    // Posted first, so the message waits in the queue and is dispatched only once MessageBoxA's
    // modal loop is running; inspect therefore sees the box open.
    PostMessageA(owner, INSPECT, 0, 0);
    const int result = MessageBoxA(owner, TEXT, "Gotcha", MB_OK);
    onMessage = nullptr;
    return result;
  }

  HWND owner = nullptr;
};

TEST_F(MessageBoxTest, IsAModalDialogCentredOnItsDisabledOwner) {
  bool inspected = false;
  const int result = ShowAndAnswer(
      [&](HWND box) {
        inspected = true;
        // Inspection runs inside the box's loop, so this observes the owner as it is while modal,
        // before the box is answered.
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner is disabled while the box is open";
        EXPECT_EQ(GetParent(box), owner);
        char title[16] = "";
        GetWindowTextA(box, title, sizeof title);
        EXPECT_STREQ(title, "Gotcha");

        const ::Window window = XWindowOf(box);
        ::Window transientFor = 0;
        // The transient-for hint is what ties the dialog to its owner for the window manager.
        EXPECT_TRUE(XGetTransientForHint(display, window, &transientFor));
        EXPECT_EQ(transientFor, XWindowOf(owner));
        EXPECT_TRUE(Has(window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
        EXPECT_TRUE(Has(window, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
        // Equal minimum and maximum sizes are how the hints forbid resizing.
        EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
        EXPECT_EQ(hints.min_width, hints.max_width) << "not resizable";
        EXPECT_EQ(hints.min_height, hints.max_height);

        // As the core lays it out: its size, and OK where the layout puts it.
        const core::MessageBoxLayout layout =
            core::LayOutMessageBox(TEXT, "Gotcha", core::DialogFace(), core::DefaultFace());
        RECT client{};
        GetClientRect(box, &client);
        EXPECT_EQ(client.right, layout.client.cx);
        EXPECT_EQ(client.bottom, layout.client.cy);

        RECT ownerClient{};
        GetClientRect(owner, &ownerClient);
        const POINT boxOrigin = ScreenOrigin(box);
        const POINT ownerOrigin = ScreenOrigin(owner);
        // Centres in whole pixels; the frames differ by their caption heights
        // at most.
        const int boxCentreX = boxOrigin.x + client.right / 2;
        const int boxCentreY = boxOrigin.y + client.bottom / 2;
        const int ownerCentreX = ownerOrigin.x + ownerClient.right / 2;
        const int ownerCentreY = ownerOrigin.y + ownerClient.bottom / 2;
        // The tolerances are in pixels: 3 across for halving differing widths, 25 down for the
        // caption difference.
        EXPECT_LE(std::abs(boxCentreX - ownerCentreX), 3);
        EXPECT_LE(std::abs(boxCentreY - ownerCentreY), 25);

        const HWND ok = OkButton(box);
        ASSERT_NE(ok, nullptr);
        const layer::Wnd* button = layer::FindWnd(ok);
        // The button's position is in the box's client coordinates, so right is x + width and
        // bottom is y + height, compared edge by edge with the layout's rectangle.
        EXPECT_EQ(button->x, layout.button.left);
        EXPECT_EQ(button->y, layout.button.top);
        EXPECT_EQ(button->x + button->width, layout.button.right);
        EXPECT_EQ(button->y + button->height, layout.button.bottom);
        char caption[8] = "";
        GetWindowTextA(ok, caption, sizeof caption);
        EXPECT_STREQ(caption, "OK");
        EXPECT_TRUE(IsWindowVisible(ok));
      },
      [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); });
  // Confirms the inspection callback ran at all, so the checks inside it were not skipped.
  EXPECT_TRUE(inspected);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
  EXPECT_EQ(OpenBox(), nullptr) << "the box is gone";
}

// The owner is disabled while the box is open but must still get WM_PAINT; the log is cleared
// first so only a paint after the invalidation counts.
TEST_F(MessageBoxTest, OwnerStillRepaintsWhileTheBoxIsOpen) {
  const int result = ShowAndAnswer(
      [&](HWND) {
        log.clear();
        InvalidateRect(owner, nullptr, TRUE);
        EXPECT_TRUE(SettleUntil([&] { return !Of(owner, WM_PAINT).empty(); }));
      },
      [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); });
  EXPECT_EQ(result, IDOK);
}

// One way of answering the box: name labels the test case, and toButton sends the message to the
// OK button instead of to the box.
struct Answer {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool toButton;
};

// By name: GoogleTest would otherwise print the raw bytes, padding included.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class Answers : public MessageBoxTest, public ::testing::WithParamInterface<Answer> {};

// MB_OK has only one answer, so every way, Escape and a close request included, must end with IDOK
// and a destroyed box.
TEST_P(Answers, AllAnswerOk) {
  const Answer answer = GetParam();
  const int result =
      ShowAndAnswer([](HWND) {},
                    [&](HWND box) {
                      PostMessageA(answer.toButton ? OkButton(box) : box, answer.message, answer.wParam, 0);
                    });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(OpenBox(), nullptr);
}

// The name generator uses each Answer's name as the test name suffix, so names must stay unique
// and made of identifier characters.
INSTANTIATE_TEST_SUITE_P(Ways, Answers,
                         ::testing::Values(Answer{"Enter", WM_KEYDOWN, VK_RETURN, false},
                                           Answer{"Space", WM_KEYDOWN, VK_SPACE, false},
                                           Answer{"Escape", WM_KEYDOWN, VK_ESCAPE, false},
                                           Answer{"WindowManagerClose", WM_CLOSE, 0, false},
                                           Answer{"OkButton", BM_CLICK, 0, true}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return info.param.name; });

// The quit is already queued when MessageBoxA starts: its loop must end the box with IDOK,
// re-enable the owner, and leave WM_QUIT with code 5 queued for the caller's own loop.
TEST_F(MessageBoxTest, QuitDuringTheBoxEndsItAndIsPostedAgain) {
  PostQuitMessage(5);
  EXPECT_EQ(MessageBoxA(owner, "text", "caption", MB_OK), IDOK);
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace
