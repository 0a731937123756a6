// Bookkeeping of what surfaces and the screen show.
#include "winapi/core/buffer_content.h"

#include "winapi/core/geometry.h"

namespace core {

namespace {

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

bool Overlap(const RECT& a, const RECT& b) { return !RectIsEmpty(IntersectRects(a, b)); }

}  // namespace

BufferContent UniformContent(COLORREF color) { return BufferContent{true, color, RECT{0, 0, 0, 0}}; }

void NoteDrawing(BufferContent& content, const RECT& whole, const RECT& drawn,
                 std::optional<COLORREF> solid) {
  if (RectIsEmpty(drawn)) {
    return;
  }
  if (solid && Covers(drawn, whole)) {
    content = UniformContent(*solid);
  } else if (content.known) {
    content.inked = UnionRects(content.inked, drawn);
  }
}

void NoteLost(BufferContent& shown, const RECT& area) {
  if (shown.known) {
    shown.inked = UnionRects(shown.inked, area);
  }
}

std::vector<RECT> PartsToShow(BufferContent& shown, const BufferContent& content, const RECT& whole,
                              const RECT& area) {
  const RECT clipped = IntersectRects(area, whole);
  if (RectIsEmpty(clipped)) {
    return {};
  }
  const bool wholeArea = Covers(clipped, whole);
  if (!shown.known || !content.known || shown.color != content.color) {
    // Nothing to go by: all of the area, after which the window shows the
    // buffer there and nothing is known about the rest unless that was all.
    shown = wholeArea ? content : BufferContent{};
    return {clipped};
  }
  // Outside both boxes window and buffer have the same colour already.
  std::vector<RECT> boxes;
  if (Overlap(shown.inked, content.inked)) {
    boxes.push_back(UnionRects(shown.inked, content.inked));
  } else {
    for (const RECT& box : {shown.inked, content.inked}) {
      if (!RectIsEmpty(box)) {
        boxes.push_back(box);
      }
    }
  }
  std::vector<RECT> parts;
  for (const RECT& box : boxes) {
    const RECT part = IntersectRects(box, clipped);
    if (!RectIsEmpty(part)) {
      parts.push_back(part);
    }
  }
  shown.inked = wholeArea ? content.inked : UnionRects(shown.inked, content.inked);
  return parts;
}

}  // namespace core
