// Placement, hit test, pointer reaction and drawing of the target.
#include "game/target.h"

#include <cstdlib>

int targetX = 0;
int targetY = 0;
HRGN targetRegion = nullptr;

namespace {

constexpr char TARGET_LABEL[] = "Click!";
constexpr int TARGET_LABEL_LENGTH = 6;
constexpr int FRAME_THICKNESS = 2;

// The keep-out zone is the target grown by KEEP_OUT_MARGIN on every side,
// with all four bounds exclusive.
bool InKeepOutZone(int x, int y, int px, int py) {
  return x - KEEP_OUT_MARGIN < px && px < x + TARGET_WIDTH + KEEP_OUT_MARGIN && y - KEEP_OUT_MARGIN < py &&
         py < y + TARGET_HEIGHT + KEEP_OUT_MARGIN;
}

}  // namespace

void PlaceTarget(int px, int py) {
  // A refused candidate draws both coordinates anew, x first. At most 99 x 79
  // of the 300 x 300 candidates are refused, so this ends after a few draws.
  do {
    targetX = std::rand() % PLACEMENT_RANGE;
    targetY = std::rand() % PLACEMENT_RANGE;
  } while (InKeepOutZone(targetX, targetY, px, py));
  targetRegion = CreateRectRgn(targetX, targetY, targetX + TARGET_WIDTH, targetY + TARGET_HEIGHT);
}

bool TargetHit(int px, int py) { return targetRegion != nullptr && PtInRegion(targetRegion, px, py) != 0; }

void TargetMouseMove(HWND hwnd, int px, int py) {
  if (targetRegion == nullptr) {
    PlaceTarget(px, py);
  } else if (TargetHit(px, py)) {
    DeleteObject(targetRegion);
    PlaceTarget(px, py);
  } else {
    return;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void TargetPaint(HDC hdc) {
  if (targetRegion == nullptr) {
    return;
  }
  FrameRgn(hdc, targetRegion, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), FRAME_THICKNESS,
           FRAME_THICKNESS);
  TextOutA(hdc, targetX + 2, targetY + 1, TARGET_LABEL, TARGET_LABEL_LENGTH);
}
