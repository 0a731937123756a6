// Rectangles as the core computes them. Edges are half-open (left and top
// inside, right and bottom outside) and may be anything an int holds: sums
// that could leave int are made in 64 bits and saturated.
#pragma once

#include "winapi/winapi.h"

namespace core {

bool IsEmptyRect(const RECT& rect);
// Empty results are all {0, 0, 0, 0}, so that they compare equal.
RECT Intersection(const RECT& a, const RECT& b);
// value, or the nearest int to it.
LONG SaturatedToLong(long long value);

}  // namespace core
