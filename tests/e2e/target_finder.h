// Finding the game's target in the client area's pixels, and the rules a
// user can check about where it may be.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "image.h"

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// The game as a user sees it, restated here on purpose: these tests are the
// independent check of the rules, so they do not borrow the game's numbers.
constexpr int CLIENT_WIDTH = 344;
constexpr int CLIENT_HEIGHT = 325;
constexpr int TARGET_WIDTH = 40;
constexpr int TARGET_HEIGHT = 20;
constexpr int TARGET_MAX_CORNER = 299;
constexpr int KEEP_OUT = 30;
// The close button, a child window over the client area.
constexpr Rect CLOSE_BUTTON{325, 300, 15, 15};

// Left and top edges inside the target, right and bottom edges outside.
bool InsideTarget(Point target, Point p);
// The zone around the target the pointer that placed it must be outside of;
// every bound is exclusive.
bool InKeepOutZone(Point target, Point p);
Point TargetCentre(Point target);

// The top-left corners of every 40x20 box with a 2-pixel black frame in the
// client-area image. The label's opaque background may cover the frame's
// inner top row, so that row is not required; pixels under the close button
// are not required either, as the button may hide part of a target.
std::vector<Point> FindTargets(const Image& client);

// Dark pixels inside the frame, where the label is drawn.
int LabelInkPixels(const Image& client, Point target);

// True when every client pixel outside the given target (if any) and outside
// the close button is white: nothing else is drawn, nothing is left behind.
bool OnlyTargetDrawn(const Image& client, const Point* target, Point* stray);

// What a white pixel of the game's client area shows as on the screen.
struct SeenAs {
  Rgb colour;
  // How far each channel may be off: blending rounds.
  int tolerance = 0;
};
// For a client point: what white shows as there (white itself where nothing
// lies over it; white through a translucent part of a window on top), or
// nothing where a window on top hides it.
using WhiteSeenAs = std::function<std::optional<SeenAs>(Point)>;
// The same as OnlyTargetDrawn with other windows on top.
bool OnlyTargetDrawnBeside(const Image& client, const Point* target, const WhiteSeenAs& white, Point* stray);
