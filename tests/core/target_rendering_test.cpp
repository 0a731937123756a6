// The game's target as the core draws it: a 40x20 region framed with 2-pixel
// strokes and "Click!" at (x+2, y+1) in the default face. The end-to-end
// tests find the target by its black frame, so the label may break the
// frame only where its opaque cell lies over the inner top row. The
// rendering is saved as a PNG (also enlarged) for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "image.h"
#include "target_finder.h"
#include "winapi/core/frame.h"
#include "winapi/core/text.h"

namespace {

constexpr int STROKE = 2;
constexpr const char* LABEL = "Click!";
constexpr int LABEL_LENGTH = 6;
constexpr int ENLARGED = 8;

// The part of the surface in area, each pixel as a scale x scale block.
Image ImageOf(const core::Surface& surface, const RECT& area, int scale) {
  Image image((area.right - area.left) * scale, (area.bottom - area.top) * scale);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const COLORREF color = core::ReadPixel(surface, area.left + x / scale, area.top + y / scale);
      image.Set(x, y, Rgb{GetRValue(color), GetGValue(color), GetBValue(color)});
    }
  }
  return image;
}

Image ImageOf(const core::Surface& surface) { return ImageOf(surface, core::SurfaceBounds(surface), 1); }

// As the game's paint does it, on the client area's white.
core::Surface ClientWithTarget(Point target) {
  core::Surface surface;
  EXPECT_TRUE(core::ResizeSurface(surface, CLIENT_WIDTH, CLIENT_HEIGHT, RGB(255, 255, 255)));
  const core::Canvas canvas = core::CanvasOn(surface, core::SurfaceBounds(surface));
  const RECT box{target.x, target.y, target.x + TARGET_WIDTH, target.y + TARGET_HEIGHT};
  core::FrameRectangle(canvas, box, STROKE, STROKE, RGB(0, 0, 0));
  EXPECT_TRUE(core::DrawOpaqueText(canvas, core::DefaultFace(), target.x + 2, target.y + 1, LABEL,
                                   LABEL_LENGTH, core::TextColors{}));
  return surface;
}

void Save(const core::Surface& surface, const RECT& area, const std::string& name) {
  const std::filesystem::path dir = FLINKOR_CORE_RENDERINGS;
  std::filesystem::create_directories(dir);
  WritePng(ImageOf(surface, area, 1), (dir / (name + ".png")).string());
  WritePng(ImageOf(surface, area, ENLARGED), (dir / (name + "-enlarged.png")).string());
}

TEST(TargetRendering, TheFrameStaysWholeButWhereTheLabelsCellLies) {
  const Point target{150, 100};
  const core::Surface client = ClientWithTarget(target);
  constexpr int MARGIN = 4;
  Save(client,
       RECT{target.x - MARGIN, target.y - MARGIN, target.x + TARGET_WIDTH + MARGIN,
            target.y + TARGET_HEIGHT + MARGIN},
       "target");

  const SIZE label = *core::TextExtent(core::DefaultFace(), LABEL, LABEL_LENGTH);
  const RECT cell{target.x + 2, target.y + 1, target.x + 2 + label.cx, target.y + 1 + label.cy};
  const RECT box{target.x, target.y, target.x + TARGET_WIDTH, target.y + TARGET_HEIGHT};
  // The cell stays inside the strokes, but for the inner top row it covers.
  EXPECT_LE(cell.right, box.right - STROKE) << "the label's cell covers the right stroke";
  EXPECT_LE(cell.bottom, box.bottom - STROKE) << "the label's cell covers the bottom stroke";
  for (const RECT& stroke : core::FrameStrokes(box, STROKE, STROKE)) {
    for (int y = stroke.top; y < stroke.bottom; ++y) {
      for (int x = stroke.left; x < stroke.right; ++x) {
        const bool underCell = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
        if (!underCell) {
          EXPECT_EQ(core::ReadPixel(client, x, y), RGB(0, 0, 0))
              << "the frame is broken at " << x << "," << y;
        }
      }
    }
  }
  const Image image = ImageOf(client);
  EXPECT_EQ(FindTargets(image), std::vector<Point>{target})
      << "the end-to-end finder does not see the target";
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(image, &target, &stray))
      << "drawn outside the box at " << stray.x << "," << stray.y;
  EXPECT_GT(LabelInkPixels(image, target), 80) << "the label has hardly any ink";
}

// The game keeps the target's corner anywhere up to (299, 299) of the
// client area, the close button's corner included.
TEST(TargetRendering, TheFinderSeesItAtTheClientAreasEdges) {
  const Point places[] = {{0, 0}, {TARGET_MAX_CORNER, 0}, {0, CLIENT_HEIGHT - TARGET_HEIGHT}, {37, 211}};
  for (const Point& place : places) {
    const Image image = ImageOf(ClientWithTarget(place));
    EXPECT_EQ(FindTargets(image), std::vector<Point>{place}) << place.x << "," << place.y;
  }
}

}  // namespace

// Both faces on one picture, for a person to judge: the label and the
// button's "x" in the default face, the hit message in the dialog face.
TEST(TargetRendering, SamplesOfBothFacesStayInTheirCells) {
  struct Sample {
    const core::Face& face;
    const char* text;
  };
  const Sample samples[] = {{core::DefaultFace(), "Click! x"},
                            {core::DialogFace(), "You caught it :)"},
                            {core::DefaultFace(), "\xC5\xC9\xEE\xFF Agy"},
                            {core::DialogFace(), "\xC5\xC9\xEC\xEE\xFF Agy OK Gotcha"}};
  core::Surface surface;
  ASSERT_TRUE(core::ResizeSurface(surface, 130, 70, RGB(192, 192, 192)));
  int top = 2;
  for (const Sample& sample : samples) {
    const int length = static_cast<int>(std::strlen(sample.text));
    const SIZE extent = *core::TextExtent(sample.face, sample.text, length);
    const RECT cell{2, top, 2 + extent.cx, top + extent.cy};
    ASSERT_TRUE(core::DrawOpaqueText(core::CanvasOn(surface, core::SurfaceBounds(surface)), sample.face, 2,
                                     top, sample.text, length, core::TextColors{}));
    int ink = 0;
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) {
        ink += core::ReadPixel(surface, x, y) == RGB(0, 0, 0) ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 4 * length) << sample.text;
    top = cell.bottom + 2;
  }
  for (int x = 0; x < surface.width; ++x) {
    EXPECT_EQ(core::ReadPixel(surface, x, top - 2), RGB(192, 192, 192)) << "ink below the last cell";
  }
  Save(surface, core::SurfaceBounds(surface), "faces");
}
