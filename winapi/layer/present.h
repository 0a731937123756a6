// The X11 driver's Present: a surface's boxes put into an X window.
#pragma once

namespace layer {

// Forgets the visual's converter and the image buffer; for the end of the
// process, before the connection closes.
void FreePresenter();

}  // namespace layer
