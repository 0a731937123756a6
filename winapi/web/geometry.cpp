// What the web layer adds to the core's geometry: a window's client area.
#include "winapi/web/state.h"

namespace web {

RECT ClientRectOf(const Wnd& wnd) { return RECT{0, 0, wnd.width, wnd.height}; }

}  // namespace web
