// The desktop the tests run on: which window manager manages the game's
// windows, and the policies of its own the tests have to know about. Chosen
// by the environment CTest sets for each registered test:
//   FLINKOR_E2E_WINDOW_MANAGER  openbox (the default), xfwm4, metacity, i3,
//                               fluxbox, icewm, twm or none
#pragma once

#include <string>

struct Desktop {
  std::string windowManager;
  // It grants another program's request to resize a window whose size
  // hints fix its size (and without a window manager the X server does).
  bool passesResizeOfFixedWindow = false;
  // The keyboard focus follows the pointer: keys go to the window under it,
  // and to nobody over the bare root window.
  bool focusFollowsPointer = false;

  // Empty when the window manager is one the tests know.
  std::string Problem() const;
};

const Desktop& CurrentDesktop();
