// Target finding from pixels: a box with a 2-pixel black frame.
#include "target_finder.h"

namespace {

// Sides two pixels thick are checked on the left and right of a frame, and LabelInkPixels skips
// this many pixels inward from every side.
constexpr int FRAME = 2;

// A pixel a target's frame must have dark: unknown (accepted) under the
// close button.
bool FrameDark(const Image& client, int x, int y) {
  // The close button may cover part of a target, so a frame pixel hidden under it is taken as dark
  // rather than failing the match.
  if (CLOSE_BUTTON.Contains({x, y})) {
    return true;
  }
  return client.Contains(x, y) && IsDark(client.At(x, y));
}

// A pixel just outside the frame must not be dark, or the box is larger than
// the target.
bool OutsideClear(const Image& client, int x, int y) {
  // A pixel off the image or under the close button counts as clear, so a target touching an edge
  // or the button can still match.
  if (!client.Contains(x, y) || CLOSE_BUTTON.Contains({x, y})) {
    return true;
  }
  return !IsDark(client.At(x, y));
}

// Requires a dark top row, dark bottom two rows and two dark columns on each side, then samples
// one pixel beyond the middle of each side. A larger dark box fails that outer sample.
bool FrameAt(const Image& client, int left, int top) {
  const int right = left + TARGET_WIDTH - 1;
  const int bottom = top + TARGET_HEIGHT - 1;
  for (int x = left; x <= right; ++x) {
    if (!FrameDark(client, x, top) || !FrameDark(client, x, bottom) || !FrameDark(client, x, bottom - 1)) {
      return false;
    }
  }
  for (int y = top; y <= bottom; ++y) {
    for (int i = 0; i < FRAME; ++i) {
      if (!FrameDark(client, left + i, y) || !FrameDark(client, right - i, y)) {
        return false;
      }
    }
  }
  const int middleY = top + TARGET_HEIGHT / 2;
  const int middleX = left + TARGET_WIDTH / 2;
  return OutsideClear(client, left - 1, middleY) && OutsideClear(client, right + 1, middleY) &&
         OutsideClear(client, middleX, top - 1) && OutsideClear(client, middleX, bottom + 1);
}

}  // namespace

bool InsideTarget(Point target, Point p) {
  return Rect{target.x, target.y, TARGET_WIDTH, TARGET_HEIGHT}.Contains(p);
}

// Bounds are strict: a point exactly KEEP_OUT pixels left of the target's left edge lies outside
// the zone.
bool InKeepOutZone(Point target, Point p) {
  return target.x - KEEP_OUT < p.x && p.x < target.x + TARGET_WIDTH + KEEP_OUT && target.y - KEEP_OUT < p.y &&
         p.y < target.y + TARGET_HEIGHT + KEEP_OUT;
}

Point TargetCentre(Point target) { return {target.x + TARGET_WIDTH / 2, target.y + TARGET_HEIGHT / 2}; }

// Only top-left corners where the whole box fits are tried. Results come in row order, top to
// bottom, then left to right.
std::vector<Point> FindTargets(const Image& client) {
  std::vector<Point> found;
  // The left column of a target never reaches the close button, so its
  // top-left pixel is always visible and dark.
  for (int y = 0; y + TARGET_HEIGHT <= client.height(); ++y) {
    for (int x = 0; x + TARGET_WIDTH <= client.width(); ++x) {
      if (IsDark(client.At(x, y)) && FrameAt(client, x, y)) {
        found.push_back({x, y});
      }
    }
  }
  return found;
}

// Counts dark pixels inside the frame. Pixels off the image or under the close button are skipped,
// so a partly hidden label counts less ink.
int LabelInkPixels(const Image& client, Point target) {
  int ink = 0;
  for (int y = target.y + FRAME; y < target.y + TARGET_HEIGHT - FRAME; ++y) {
    for (int x = target.x + FRAME; x < target.x + TARGET_WIDTH - FRAME; ++x) {
      if (client.Contains(x, y) && !CLOSE_BUTTON.Contains({x, y}) && IsDark(client.At(x, y))) {
        ++ink;
      }
    }
  }
  return ink;
}

bool OnlyTargetDrawn(const Image& client, const Point* target, Point* stray) {
  return OnlyTargetDrawnBeside(
      client, target, [](Point) { return SeenAs{WHITE}; }, stray);
}

// The target may be null. A pixel for which white gives nothing is skipped. The first pixel whose
// channel differs by more than the tolerance is stored in stray, and stray is left untouched when
// true is returned.
bool OnlyTargetDrawnBeside(const Image& client, const Point* target, const WhiteSeenAs& white, Point* stray) {
  // Checks both differences, which amounts to |a - b| <= tolerance without calling abs.
  const auto near = [](int a, int b, int tolerance) { return a - b <= tolerance && b - a <= tolerance; };
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x) {
      const Point p{x, y};
      if (CLOSE_BUTTON.Contains(p) || (target != nullptr && InsideTarget(*target, p))) {
        continue;
      }
      const std::optional<SeenAs> expected = white(p);
      if (!expected) {
        continue;
      }
      const Rgb seen = client.At(x, y);
      const int t = expected->tolerance;
      if (!near(seen.r, expected->colour.r, t) || !near(seen.g, expected->colour.g, t) ||
          !near(seen.b, expected->colour.b, t)) {
        *stray = p;
        return false;
      }
    }
  }
  return true;
}
