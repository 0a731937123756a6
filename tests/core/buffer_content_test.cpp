// What the core presents from a surface: after every presentation the
// screen must show the surface, however little is presented. Checked against
// a small pixel model of both.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "winapi/core/buffer_content.h"

using namespace core;

namespace {

constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;
constexpr RECT WHOLE{0, 0, WIDTH, HEIGHT};
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF GARBAGE = RGB(1, 2, 3);

using Pixels = std::vector<COLORREF>;

std::size_t Index(int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(WIDTH) + static_cast<std::size_t>(x);
}

void Set(Pixels& pixels, const RECT& r, COLORREF color) {
  for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(HEIGHT, static_cast<int>(r.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(WIDTH, static_cast<int>(r.right)); ++x) {
      pixels[Index(x, y)] = color;
    }
  }
}

RECT Clip(const RECT& r) {
  const RECT c{std::max(r.left, WHOLE.left), std::max(r.top, WHOLE.top), std::min(r.right, WHOLE.right),
               std::min(r.bottom, WHOLE.bottom)};
  return c.left < c.right && c.top < c.bottom ? c : RECT{0, 0, 0, 0};
}

// A back buffer and its window, in pixels and in the layer's bookkeeping.
struct Model {
  Pixels buffer = Pixels(Index(0, HEIGHT), WHITE);
  Pixels screen = Pixels(Index(0, HEIGHT), GARBAGE);
  BufferContent content = UniformContent(WHITE);
  BufferContent shown;
  long long copied = 0;

  void Fill(const RECT& r, COLORREF color) {
    Set(buffer, r, color);
    NoteDrawing(content, WHOLE, Clip(r), color);
  }
  void Ink(const RECT& r, COLORREF color) {
    Set(buffer, r, color);
    NoteDrawing(content, WHOLE, Clip(r), std::nullopt);
  }
  void Lose(const RECT& r) {
    Set(screen, Clip(r), GARBAGE);
    NoteLost(shown, Clip(r));
  }
  std::vector<RECT> Show(const RECT& area) {
    std::vector<RECT> parts = PartsToShow(shown, content, WHOLE, area);
    for (const RECT& part : parts) {
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
          screen[Index(x, y)] = buffer[Index(x, y)];
          ++copied;
        }
      }
    }
    return parts;
  }
  // The first pixel of area where the window does not show the buffer.
  std::string Mismatch(const RECT& area) const {
    const RECT c = Clip(area);
    for (int y = c.top; y < c.bottom; ++y) {
      for (int x = c.left; x < c.right; ++x) {
        if (screen[Index(x, y)] != buffer[Index(x, y)]) {
          // Streamed: GCC 12 misreads a "(" + std::string at -O3 as an
          // overlapping copy (-Wrestrict).
          std::ostringstream where;
          where << '(' << x << ',' << y << ')';
          return where.str();
        }
      }
    }
    return "";
  }
};

// The game's relocation: erase all, frame and label the target elsewhere.
void Relocate(Model& m, int x, int y) {
  m.Fill(WHOLE, WHITE);
  m.Ink(RECT{x, y, x + 8, y + 4}, RGB(0, 0, 0));
}

TEST(BufferContent, ARepaintOfEverythingCopiesOnlyTheOldAndTheNewDrawing) {
  Model m;
  m.Show(WHOLE);  // mapped: nothing known on screen yet, so all of it
  EXPECT_EQ(m.Mismatch(WHOLE), "");
  Relocate(m, 2, 3);
  m.Show(WHOLE);
  Relocate(m, 25, 20);
  const long long before = m.copied;
  const std::vector<RECT> parts = m.Show(WHOLE);
  EXPECT_EQ(m.Mismatch(WHOLE), "") << "the old drawing is left on screen, or the new one is missing";
  ASSERT_EQ(parts.size(), 2U);
  EXPECT_EQ(m.copied - before, 2 * 8 * 4) << "more than the two drawings was copied";
}

TEST(BufferContent, WithNothingToGoByTheWholeAreaIsCopied) {
  struct Case {
    const char* name;
    void (*prepare)(Model&);
  };
  const Case cases[] = {
      {"never shown", [](Model&) {}},
      {"erased in another colour",
       [](Model& m) {
         m.Show(WHOLE);
         m.Fill(WHOLE, RGB(0, 0, 255));
       }},
      {"buffer of unknown content",
       [](Model& m) {
         m.Show(WHOLE);
         m.content = BufferContent{};
       }},
  };
  for (const Case& c : cases) {
    Model m;
    c.prepare(m);
    const long long before = m.copied;
    const std::vector<RECT> parts = m.Show(WHOLE);
    EXPECT_EQ(m.Mismatch(WHOLE), "") << c.name;
    ASSERT_EQ(parts.size(), 1U) << c.name;
    EXPECT_EQ(m.copied - before, WIDTH * HEIGHT) << c.name;
  }
}

// Fills, ink, exposures and copies of the whole or a part, in a long random
// mix: wherever a copy reached, the window shows the buffer.
TEST(BufferContent, AfterEveryCopyTheWindowShowsTheBufferThere) {
  std::mt19937 random(20261212);
  const auto coordinate = [&](int limit) { return static_cast<int>(random() % (limit + 10)) - 5; };
  const auto anyRect = [&] {
    const int x = coordinate(WIDTH);
    const int y = coordinate(HEIGHT);
    return RECT{x, y, x + coordinate(WIDTH / 2) + 5, y + coordinate(HEIGHT / 2) + 5};
  };
  const COLORREF colors[] = {WHITE, RGB(0, 0, 0), RGB(192, 192, 192)};
  Model m;
  for (int step = 0; step < 5000; ++step) {
    const unsigned kind = random() % 7;
    const COLORREF color = colors[random() % 3];
    if (kind == 0) {
      m.Fill(WHOLE, color);
    } else if (kind == 1) {
      m.Fill(anyRect(), color);
    } else if (kind == 2) {
      m.Ink(anyRect(), RGB(step % 256, 7, 9));
    } else if (kind == 3) {
      m.Lose(anyRect());
    } else if (kind == 4) {
      const RECT area = anyRect();
      m.Show(area);
      ASSERT_EQ(m.Mismatch(area), "") << "after a copy of a part, step " << step;
    } else {
      m.Show(WHOLE);
      ASSERT_EQ(m.Mismatch(WHOLE), "") << "after a copy of everything, step " << step;
    }
  }
}

}  // namespace
