// The native half of the pixel-identity check (tests/web/identity.test.mjs):
// the game's scene as this build draws it, saved for the browser test to
// compare with the page's. Run on a display of depth 24 with no window
// manager, so that nothing but the game draws in the windows:
//   with-display --window-manager none --depth 24 -- flinkor_scene
// FLINKOR_SCENE_DIR names where it writes main.png (the main window's client
// area once the first pointer move has placed the target) and box.png (the
// hit message's client area after a click on the target).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game_fixture.h"

namespace {

// Where the first move goes, in client coordinates; the browser test moves
// its pointer to the same point and has its game place the target where
// this one did.
constexpr Point FIRST_MOVE{100, 100};

class Scene : public RunningGame {
 protected:
  void Save(const Image& image, const char* name) {
    const char* dir = std::getenv("FLINKOR_SCENE_DIR");
    ASSERT_NE(dir, nullptr) << "FLINKOR_SCENE_DIR names where the pictures go";
    WritePng(image, std::string(dir) + "/" + name);
  }
};

TEST_F(Scene, MainWindowAfterTheFirstMoveAndTheHitMessage) {
  const std::optional<Point> target = ShowTarget(FIRST_MOVE);
  ASSERT_TRUE(target.has_value());
  ASSERT_TRUE(Settle());
  Save(ClientPixels(), "main.png");

  ClickTargetWithoutMotion(*target);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "no hit message after a click on the target at " << *target;
  ASSERT_TRUE(Settle());
  const std::optional<Rect> area = x_->Placement(box);
  ASSERT_TRUE(area.has_value()) << "the hit message went away";
  Save(x_->Capture(*area), "box.png");
}

}  // namespace
