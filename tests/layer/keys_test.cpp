// Key codes: X keysyms as virtual keys.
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

}  // namespace
