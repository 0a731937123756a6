// Presenting what changed. A repaint that erases the whole client area and
// draws the same small picture elsewhere reaches the screen as the
// picture's old and new boxes (see buffer_content.h); a paint that drew
// nothing sends nothing.
#include "winapi/core/present.h"

#include <vector>

#include "winapi/core/geometry.h"

namespace core {

void PresentChanges(NativeWindow window, Surface& surface, const RECT& area) {
  std::vector<RECT> parts;
  // Where nothing was drawn or lost since, the screen is right already;
  // what the content bookkeeping would send there again is left out.
  for (const RECT& part : PartsToShow(surface.shown, surface.content, SurfaceBounds(surface), area)) {
    const RECT changed = IntersectRects(part, surface.unpresented);
    if (!RectIsEmpty(changed)) {
      parts.push_back(changed);
    }
  }
  surface.unpresented = SubtractFromBounds(surface.unpresented, area);
  if (!parts.empty()) {
    Present(window, surface, parts);
  }
}

void PresentExposed(NativeWindow window, Surface& surface, const RECT& area) {
  const RECT lost = IntersectRects(area, SurfaceBounds(surface));
  NoteLost(surface.shown, lost);
  surface.unpresented = UnionRects(surface.unpresented, lost);
  PresentChanges(window, surface, lost);
}

}  // namespace core
