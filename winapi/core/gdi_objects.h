// The GDI objects: rectangular regions and brushes, the stock brushes among
// them, in the core's handle tables.
#pragma once

#include "winapi/winapi.h"

namespace core {

struct Region {
  RECT rect;
};

// Every brush is a stock brush: made on first use, never deleted before the
// end of the process.
struct Brush {
  COLORREF color;
  bool hollow;
};

const Region* FindRegion(HRGN region);
const Brush* FindBrush(HBRUSH brush);

// A stock brush of the subset's own, for the face of controls and dialogs.
HBRUSH FaceBrush();
inline constexpr COLORREF FACE_COLOR = RGB(0xC0, 0xC0, 0xC0);

// Frees every object, stock ones too; for the end of the process.
void FreeGdiObjects();

}  // namespace core
