// The target: a small framed "Click!" box that runs away from the pointer.
// Start with TargetMouseMove; the window procedure feeds it pointer moves,
// paints and clicks of the main window.
#pragma once

#include "winapi/winapi.h"

constexpr int TARGET_WIDTH = 40;
constexpr int TARGET_HEIGHT = 20;
// How far the keep-out zone reaches beyond each edge of the target.
constexpr int KEEP_OUT_MARGIN = 30;
// Exclusive upper bound of each random coordinate.
constexpr int PLACEMENT_RANGE = 300;

// Left and top edge of the target in client pixels; meaningful only while
// targetRegion is not null.
extern int targetX;
extern int targetY;
// The target's rectangle; null while there is no target.
extern HRGN targetRegion;

// Chooses a new position clear of the pointer at (px, py) and makes its
// region. The caller deletes any previous region first.
void PlaceTarget(int px, int py);

// True when the target exists and (px, py) lies inside it.
bool TargetHit(int px, int py);

// The reaction to a pointer move in the main window.
void TargetMouseMove(HWND hwnd, int px, int py);

// Draws the target, if any, into the device context of a paint in progress.
void TargetPaint(HDC hdc);
