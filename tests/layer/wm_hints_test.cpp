// What the window manager is told for each style.
#include <gtest/gtest.h>

#include "winapi/layer/wm_hints.h"

using namespace layer;

namespace {

// One style, with the Motif function and decoration bits its hints must carry.
struct HintsCase {
  const char* name;
  DWORD style;
  unsigned long functions;
  unsigned long decorations;
};

TEST(MotifHints, OfferOnlyWhatTheStyleShows) {
  // The close, minimise and maximise boxes count only together with WS_SYSMENU: the case without a
  // system menu gets nothing but moving.
  const HintsCase cases[] = {
      // The game's window: title and border, no box to close, shrink or grow.
      {"caption", WS_CAPTION, MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE},
      {"system menu", WS_CAPTION | WS_SYSMENU, MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
       MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU},
      {"all boxes", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
       MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_RESIZE,
       MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE |
           MWM_DECOR_RESIZEH},
      {"boxes without a system menu", WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, MWM_FUNC_MOVE,
       MWM_DECOR_BORDER | MWM_DECOR_TITLE},
      {"bordered pop-up", WS_POPUP | WS_BORDER, MWM_FUNC_MOVE, MWM_DECOR_BORDER},
      {"bare pop-up", WS_POPUP, MWM_FUNC_MOVE, 0},
  };
  for (const HintsCase& c : cases) {
    const MotifHints hints = MotifHintsForStyle(c.style);
    // Both fields are marked present in flags in every case, even for the bare pop-up whose
    // decorations are 0.
    EXPECT_EQ(hints.flags, MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS) << c.name;
    EXPECT_EQ(hints.functions, c.functions) << c.name;
    EXPECT_EQ(hints.decorations, c.decorations) << c.name;
  }
  // Only WS_THICKFRAME makes a style resizable; a caption alone does not.
  EXPECT_FALSE(StyleIsResizable(WS_CAPTION));
  EXPECT_TRUE(StyleIsResizable(WS_CAPTION | WS_THICKFRAME));
}

TEST(ApplicationClass, IsTheProgramNameCapitalised) {
  const struct {
    const char* program;
    const char* applicationClass;
  } cases[] = {{"flinkor", "Flinkor"},
               {"Flinkor", "Flinkor"},
               {"layer_x11_windows_test", "Layer_x11_windows_test"},
               {"9lives", "9lives"},
               {"", ""}};
  // Only a lower-case first letter is raised, and the rest is left as it is: "9lives" and the
  // empty name come back unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationClass(c.program), c.applicationClass) << c.program;
  }
}

}  // namespace
