// The window managers the tests know, with the policies that tell them apart.
#include "desktop.h"

#include <array>
#include <cstdlib>

namespace {

struct Policy {
  const char* name;
  bool passesResize;
  bool focusFollowsPointer;
};

// What each one does by its own choice, seen on Debian 12's versions.
constexpr std::array POLICIES{
    Policy{"openbox", false, false}, Policy{"xfwm4", false, false},  Policy{"metacity", false, false},
    Policy{"i3", true, false},       Policy{"fluxbox", true, false}, Policy{"icewm", true, false},
    Policy{"twm", true, true},       Policy{"none", true, false},
};

Desktop Load() {
  Desktop desktop;
  const char* name = std::getenv("FLINKOR_E2E_WINDOW_MANAGER");
  desktop.windowManager = name != nullptr && name[0] != '\0' ? name : "openbox";
  for (const Policy& policy : POLICIES) {
    if (desktop.windowManager == policy.name) {
      desktop.passesResizeOfFixedWindow = policy.passesResize;
      desktop.focusFollowsPointer = policy.focusFollowsPointer;
    }
  }
  return desktop;
}

}  // namespace

std::string Desktop::Problem() const {
  for (const Policy& policy : POLICIES) {
    if (windowManager == policy.name) {
      return "";
    }
  }
  return "FLINKOR_E2E_WINDOW_MANAGER names no window manager the tests know: \"" + windowManager + "\"";
}

const Desktop& CurrentDesktop() {
  static const Desktop desktop = Load();
  return desktop;
}
