// Key messages: X keysyms as virtual keys, and the lParam of a key press
// and release.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <utility>

#include "winapi/layer/keys.h"

using namespace layer;

namespace {

TEST(VirtualKeys, MapTheKeysTheMessageBoxAnswers) {
  const std::pair<unsigned long, UINT> cases[] = {
      {XK_Return, VK_RETURN},
      {XK_KP_Enter, VK_RETURN},
      {XK_Escape, VK_ESCAPE},
      {XK_space, VK_SPACE},
      {XK_a, 'A'},
      {XK_A, 'A'},
      {XK_z, 'Z'},
      {XK_7, '7'},
      {XK_F13, 0},
      {0, 0},
  };
  for (const auto& [keysym, key] : cases) {
    EXPECT_EQ(VirtualKeyFromKeysym(keysym), key) << std::hex << keysym;
  }
}

TEST(KeyLParam, CarriesRepeatCountScanCodeAndTransition) {
  struct Case {
    unsigned scanCode;
    bool press;
    LPARAM expected;
  };
  const Case cases[] = {
      {0x1C, true, 0x001C0001},
      {0x1C, false, static_cast<LPARAM>(0xC01C0001u)},
      // Only eight bits of scan code fit.
      {0x1FF, true, 0x00FF0001},
      {0, false, static_cast<LPARAM>(0xC0000001u)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyLParam(c.scanCode, c.press), c.expected) << std::hex << c.scanCode << ' ' << c.press;
  }
}

}  // namespace
