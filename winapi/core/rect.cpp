// Rectangle arithmetic that cannot overflow.
#include "winapi/core/rect.h"

#include <algorithm>
#include <climits>

namespace core {

// An edge that meets or passes its opposite leaves no area: {5, 0, 5, 10} is empty, as is any box
// whose left exceeds its right.
bool IsEmptyRect(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Intersection(const RECT& a, const RECT& b) {
  // Disjoint boxes give crossed edges: {0, 0, 4, 4} and {6, 0, 9, 4} overlap as {6, 0, 4, 4},
  // which the next line turns into {0, 0, 0, 0}.
  const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
  return IsEmptyRect(overlap) ? RECT{0, 0, 0, 0} : overlap;
}

LONG SaturatedToLong(long long value) {
  // Clamping before the cast keeps a 64-bit sum in range: 3000000000 becomes INT_MAX.
  return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace core
