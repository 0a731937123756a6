// Drawing for the layers' own controls (the button's face, the message
// box's background): solid colours without brush objects. The program's
// drawing calls are the subset's own, in draw.cpp.
#pragma once

#include "winapi/winapi.h"

namespace core {

void PaintSolid(HDC hdc, const RECT& rect, COLORREF color);

}  // namespace core
