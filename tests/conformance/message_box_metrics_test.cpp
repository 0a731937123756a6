// The platform's message box beside the core's layout of it. Built only for
// Windows and run under Wine: the platform's own MessageBoxA is opened, its
// client area, text and OK button are read back while it waits for an
// answer, and each rule the core lays the box out by is checked against it.
//
// The two draw in different faces (the platform's 8-point dialog font, the
// core's 13-pixel bitmap face) and Wine sizes its button to its label where
// the platform's is 75 x 23, so sizes are compared as far as those inputs
// allow: margins and gaps exactly, and the whole client area within what
// the faces' extents, line heights and buttons differ by. Wine's box keeps
// its width whatever its caption, so there ours is only required to be no
// narrower, with room for its caption beside a title bar's icon and boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "winapi/core/message_box_layout.h"
#include "winapi/core/text.h"
#include "winapi/winapi.h"

namespace {

// The id the platform gives the box's text.
constexpr int TEXT_ID = 0xFFFF;

// What a platform message box showed.
struct PlatformBox {
  bool found = false;
  SIZE client{};
  RECT text{};    // the text's control, in client coordinates
  RECT button{};  // OK
  int lineHeight = 0;
  int textWidth = 0;  // the widest line's extent in the box's font
};

PlatformBox measured;

RECT ChildRect(HWND box, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
  char name[16] = "";
  GetClassNameA(hwnd, name, sizeof name);
  if (std::strcmp(name, "#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The widest line of the box's text, in the font it is shown in.
void MeasureText(HWND text, PlatformBox& box) {
  char buffer[512] = "";
  GetWindowTextA(text, buffer, sizeof buffer);
  HDC dc = GetDC(text);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  box.lineHeight = static_cast<int>(metrics.tmHeight);
  std::string line;
  for (const char* p = buffer;; ++p) {
    if (*p == '\n' || *p == '\0') {
      SIZE extent{};
      GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent);
      box.textWidth = std::max(box.textWidth, static_cast<int>(extent.cx));
      line.clear();
      if (*p == '\0') {
        break;
      }
    } else if (*p != '\r') {
      line += *p;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(text, dc);
}

// Runs inside the box's own message loop: reads the box, then answers it.
void CALLBACK MeasureOpenBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) {
    return;  // not made yet: the next tick looks again
  }
  KillTimer(nullptr, timer);
  RECT client{};
  GetClientRect(box, &client);
  measured.client = SIZE{client.right, client.bottom};
  HWND text = GetDlgItem(box, TEXT_ID);
  HWND ok = GetDlgItem(box, IDOK);
  if (text != nullptr && ok != nullptr) {
    measured.found = true;
    measured.text = ChildRect(box, text);
    measured.button = ChildRect(box, ok);
    MeasureText(text, measured);
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

PlatformBox OpenPlatformBox(HWND owner, const char* text, const char* caption) {
  measured = PlatformBox{};
  SetTimer(nullptr, 0, 50, MeasureOpenBox);
  MessageBoxA(owner, text, caption, MB_OK);
  return measured;
}

int Width(const RECT& r) { return static_cast<int>(r.right - r.left); }
int Height(const RECT& r) { return static_cast<int>(r.bottom - r.top); }

class MessageBoxMetrics : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MetricsOwner";
    RegisterClassA(&windowClass);
    owner_ = CreateWindowExA(0, "MetricsOwner", "Owner", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 80,
                             350, 350, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(owner_, nullptr);
    ShowWindow(owner_, SW_SHOW);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    UnregisterClassA("MetricsOwner", GetModuleHandleA(nullptr));
  }

  HWND owner_ = nullptr;
};

struct TextCase {
  const char* name;
  const char* text;
};

// Where the text goes, how many lines it takes, the gaps above and below
// the button, and the button centred beneath the text: the same on both.
TEST_F(MessageBoxMetrics, MarginsLinesAndTheButtonFollowThePlatform) {
  const TextCase cases[] = {
      {"the hit message", "You caught it :)"},
      {"several lines", "one\ntwo is longer\nthree"},
      {"empty text", ""},
      {"a break at the end", "text\n"},
      {"breaks alone", "\n\n"},
      {"a carriage return", "one\r\ntwo"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlatformBox platform = OpenPlatformBox(owner_, c.text, "Metrics");
    ASSERT_TRUE(platform.found) << "no text or OK button found in the platform's box";
    const core::MessageBoxLayout ours =
        core::LayOutMessageBox(c.text, "Metrics", core::DialogFace(), core::DefaultFace());

    EXPECT_EQ(ours.textOrigin.x, platform.text.left);
    EXPECT_EQ(ours.textOrigin.y, platform.text.top);
    ASSERT_GT(platform.lineHeight, 0);
    EXPECT_EQ(static_cast<int>(ours.lines.size()), Height(platform.text) / platform.lineHeight);
    const int ourTextBottom = ours.textOrigin.y + static_cast<int>(ours.lines.size()) * ours.lineHeight;
    EXPECT_EQ(ours.button.top - ourTextBottom, platform.button.top - platform.text.bottom)
        << "text to button";
    EXPECT_EQ(ours.client.cy - ours.button.bottom, platform.client.cy - platform.button.bottom) << "below";
    EXPECT_EQ(Width(ours.button), core::MESSAGE_BOX_BUTTON_WIDTH);
    EXPECT_EQ(Height(ours.button), core::MESSAGE_BOX_BUTTON_HEIGHT);
    // Centred: Wine sets its button 3 pixels right of the middle; ours is
    // in the middle, to the pixel an odd remainder allows.
    const int platformOffCentre =
        static_cast<int>(platform.button.left + platform.button.right) - platform.client.cx;
    const int ourOffCentre = static_cast<int>(ours.button.left + ours.button.right) - ours.client.cx;
    EXPECT_LE(std::abs(platformOffCentre), 2 * 3);
    EXPECT_LE(std::abs(ourOffCentre), 1);
  }
}

// A box whose text is wider than its button: the text and the margins on
// either side of it set the width, on both.
TEST_F(MessageBoxMetrics, WideTextSetsTheWidthWithTheSameMargins) {
  const char* text = "A line wider than the button and its room";
  const PlatformBox platform = OpenPlatformBox(owner_, text, "Metrics");
  ASSERT_TRUE(platform.found);
  const core::MessageBoxLayout ours =
      core::LayOutMessageBox(text, "Metrics", core::DialogFace(), core::DefaultFace());
  const int ourText =
      static_cast<int>(core::TextExtent(core::DialogFace(), text, static_cast<int>(std::strlen(text)))->cx);
  EXPECT_EQ(ours.client.cx - ourText, platform.client.cx - platform.textWidth);
}

// A box with no text and no caption is as narrow as the platform makes one:
// its button keeps the same room on either side.
TEST_F(MessageBoxMetrics, TheButtonKeepsThePlatformsRoomBesideIt) {
  const PlatformBox platform = OpenPlatformBox(owner_, "", "");
  ASSERT_TRUE(platform.found);
  const core::MessageBoxLayout ours = core::LayOutMessageBox("", "", core::DialogFace(), core::DefaultFace());
  EXPECT_EQ(ours.client.cx - Width(ours.button), platform.client.cx - Width(platform.button));
}

// The hit message's box, side by side. The client areas may differ only as
// far as what the layout is given differs: the text's extent in each face,
// a line's height, the button's height, and the width of a box whose button
// sets it (the narrowest box each makes, with no text and no caption). Wine
// gives its box no room for the caption, so ours is set beside it as it is
// without the caption's room too.
TEST_F(MessageBoxMetrics, TheHitMessagesClientAreaIsThePlatformsWithinWhatTheFacesDifferBy) {
  const char* text = "You caught it :)";
  const PlatformBox platform = OpenPlatformBox(owner_, text, "Gotcha");
  const PlatformBox platformNarrowest = OpenPlatformBox(owner_, "", "");
  ASSERT_TRUE(platform.found && platformNarrowest.found);
  const core::MessageBoxLayout ours =
      core::LayOutMessageBox(text, "Gotcha", core::DialogFace(), core::DefaultFace());
  const core::MessageBoxLayout oursUncaptioned =
      core::LayOutMessageBox(text, "", core::DialogFace(), core::DefaultFace());
  const core::MessageBoxLayout ourNarrowest =
      core::LayOutMessageBox("", "", core::DialogFace(), core::DefaultFace());
  const int ourText =
      static_cast<int>(core::TextExtent(core::DialogFace(), text, static_cast<int>(std::strlen(text)))->cx);

  const int widthTolerance =
      std::abs(ourText - platform.textWidth) + std::abs(ourNarrowest.client.cx - platformNarrowest.client.cx);
  const int heightTolerance = std::abs(ours.lineHeight - platform.lineHeight) +
                              std::abs(Height(ours.button) - Height(platform.button));
  std::printf(
      "the hit message's client area: ours %ld x %ld (%ld wide without its caption's room), the platform's "
      "%ld x "
      "%ld (tolerance %d x %d)\n",
      static_cast<long>(ours.client.cx), static_cast<long>(ours.client.cy),
      static_cast<long>(oursUncaptioned.client.cx), static_cast<long>(platform.client.cx),
      static_cast<long>(platform.client.cy), widthTolerance, heightTolerance);
  EXPECT_LE(std::abs(oursUncaptioned.client.cx - platform.client.cx), widthTolerance);
  EXPECT_LE(std::abs(ours.client.cy - platform.client.cy), heightTolerance);
}

// The caption's extent in the platform's caption font.
int PlatformCaptionExtent(const char* caption) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return static_cast<int>(extent.cx);
}

// The same short text under captions of several lengths. Wherever the
// platform widens its box for the caption, ours is at least as wide, give
// or take what the two faces make of the text; and ours always leaves its
// caption a title bar's room.
TEST_F(MessageBoxMetrics, ABoxIsWideEnoughForItsCaption) {
  const char* text = "Hi";
  const char* captions[] = {"",
                            "A",
                            "Gotcha",
                            "Gotcha Gotcha",
                            "A somewhat longer caption",
                            "A caption much longer than the text of the box",
                            "WWWWWWWWWWWWWWWWWWWWWWWW"};
  const int textTolerance = std::abs(
      static_cast<int>(core::TextExtent(core::DialogFace(), text, static_cast<int>(std::strlen(text)))->cx) -
      OpenPlatformBox(owner_, text, "").textWidth);
  for (const char* caption : captions) {
    SCOPED_TRACE(caption);
    const PlatformBox platform = OpenPlatformBox(owner_, text, caption);
    ASSERT_TRUE(platform.found);
    const core::MessageBoxLayout ours =
        core::LayOutMessageBox(text, caption, core::DialogFace(), core::DefaultFace());
    const int ourCaption = static_cast<int>(
        core::TextExtent(core::DefaultFace(), caption, static_cast<int>(std::strlen(caption)))->cx);
    std::printf(
        "caption \"%s\": %d pixels in the caption font, the platform's client width %ld; %d pixels in "
        "ours, our client width %ld\n",
        caption, PlatformCaptionExtent(caption), static_cast<long>(platform.client.cx), ourCaption,
        static_cast<long>(ours.client.cx));
    EXPECT_GE(ours.client.cx + textTolerance, platform.client.cx);
    EXPECT_GT(ours.client.cx, ourCaption + 2 * GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXSMICON));
  }
}

}  // namespace
