// Pure mappings to window manager terms.
#include "winapi/layer/wm_hints.h"

#include <cctype>

namespace layer {

MotifHints MotifHintsForStyle(DWORD style) {
  // Every window may be moved; nothing else is offered until the style asks for it. WS_CAPTION is
  // two bits, so both must be set: WS_CAPTION | WS_SYSMENU gives functions 36 (move, close) and
  // decorations 26 (border, title, menu).
  MotifHints hints{MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, MWM_FUNC_MOVE, 0, 0, 0};
  if ((style & WS_CAPTION) == WS_CAPTION) {
    hints.decorations |= MWM_DECOR_BORDER | MWM_DECOR_TITLE;
    if ((style & WS_SYSMENU) != 0) {
      hints.functions |= MWM_FUNC_CLOSE;
      hints.decorations |= MWM_DECOR_MENU;
      // The platform shows the minimise and maximise boxes only together
      // with the system menu.
      if ((style & WS_MINIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MINIMIZE;
        hints.decorations |= MWM_DECOR_MINIMIZE;
      }
      if ((style & WS_MAXIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MAXIMIZE;
        hints.decorations |= MWM_DECOR_MAXIMIZE;
      }
    }
  } else if ((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0) {
    // A frame without a caption gets only a border.
    hints.decorations |= MWM_DECOR_BORDER;
  }
  // Resizing depends on the sizing frame alone, with or without a caption.
  if (StyleIsResizable(style)) {
    hints.functions |= MWM_FUNC_RESIZE;
    hints.decorations |= MWM_DECOR_RESIZEH;
  }
  return hints;
}

bool StyleIsResizable(DWORD style) { return (style & WS_THICKFRAME) != 0; }

std::string ApplicationClass(std::string_view programName) {
  std::string name(programName);
  if (!name.empty()) {
    // The byte goes through unsigned char because std::toupper's argument must fit it; an empty
    // name stays empty.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  return name;
}

}  // namespace layer
