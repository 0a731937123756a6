// When the update area is emptied: BeginPaint validates it, so whatever is
// invalidated while a paint is under way (the game invalidates as the
// pointer moves) makes another WM_PAINT after it; the default handling of
// WM_PAINT validates too, so an unpainted window is not painted for ever.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

// The client size, used both to create the window and as the rcPaint the Whole case expects from
// its second paint.
constexpr int WIDTH = 60;
constexpr int HEIGHT = 40;

struct PaintSeen {
  RECT area;
  BOOL erase;
};

// wholeClientArea chooses between invalidating the whole client area (nullptr) and only the corner
// during the second paint; erase is passed to that InvalidateRect as its erase flag.
struct DuringPaintCase {
  const char* name;
  bool wholeClientArea;
  BOOL erase;
};

// Lets gtest name each instantiated case by its name field.
void PrintTo(const DuringPaintCase& c, std::ostream* out) { *out << c.name; }

class InvalidatedWhilePainting : public LoggingWindowTest,
                                 public ::testing::WithParamInterface<DuringPaintCase> {};

TEST_P(InvalidatedWhilePainting, MakesOneMorePaintOfWhatWasInvalidated) {
  const RECT corner{0, 0, 8, 6};
  // Whole expects {0, 0, 60, 40}; CornerErased expects {0, 0, 8, 6}.
  const RECT again = GetParam().wholeClientArea ? RECT{0, 0, WIDTH, HEIGHT} : corner;
  bool invalidateInNextPaint = false;
  std::vector<PaintSeen> paints;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT) {
      return false;
    }
    PAINTSTRUCT ps;
    // BeginPaint validates before the invalidation below runs, so that invalidation must survive
    // and cause another WM_PAINT.
    BeginPaint(hwnd, &ps);
    paints.push_back({ps.rcPaint, ps.fErase});
    if (invalidateInNextPaint) {
      // The flag is cleared before invalidating so the follow-up paint does not invalidate again;
      // otherwise paints would never stop.
      invalidateInNextPaint = false;
      InvalidateRect(hwnd, GetParam().wholeClientArea ? nullptr : &corner, GetParam().erase);
    }
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
  };
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, WIDTH, HEIGHT);
  ASSERT_TRUE(PumpUntil([&] { return !paints.empty(); })) << "no first paint";
  // Drained and cleared so the paints and erases from window creation are not counted.
  Drain();
  log.clear();
  paints.clear();

  // FALSE here, so any WM_ERASEBKGND counted below can only come from the invalidation made inside
  // the paint.
  InvalidateRect(hwnd, nullptr, FALSE);
  invalidateInNextPaint = true;
  EXPECT_TRUE(PumpUntil([&] { return paints.size() >= 2; }))
      << "what was invalidated during the paint was lost: " << paints.size() << " paint(s)";
  Drain();
  // The Drain after the wait would have turned up a third paint if the update area were left
  // non-empty.
  ASSERT_EQ(paints.size(), 2u) << "once more, and then no more";
  EXPECT_EQ(paints[1].area.left, again.left);
  EXPECT_EQ(paints[1].area.top, again.top);
  EXPECT_EQ(paints[1].area.right, again.right);
  EXPECT_EQ(paints[1].area.bottom, again.bottom);
  EXPECT_EQ(Count(hwnd, WM_ERASEBKGND), GetParam().erase ? 1 : 0)
      << "erased only when the invalidation asked";
}

INSTANTIATE_TEST_SUITE_P(Invalidations, InvalidatedWhilePainting,
                         ::testing::Values(DuringPaintCase{"Whole", true, FALSE},
                                           DuringPaintCase{"CornerErased", false, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

class DefaultPaint : public LoggingWindowTest {};

TEST_F(DefaultPaint, ValidatesAndErasesInsideIt) {
  // WM_PAINT goes straight to DefWindowProcA with no BeginPaint, so only the default handling can
  // validate.
  handler = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_PAINT) {
      return false;
    }
    *result = DefWindowProcA(hwnd, message, wParam, lParam);
    return true;
  };
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, WIDTH, HEIGHT);
  ASSERT_TRUE(PumpUntil([&] { return Count(hwnd, WM_PAINT) > 0; })) << "no paint";
  Drain();
  EXPECT_EQ(Count(hwnd, WM_PAINT), 1) << "painted again without an invalidation";

  log.clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return Count(hwnd, WM_PAINT) > 0; })) << "no paint after an invalidation";
  Drain();
  const std::vector<LoggedMessage> erases = Seen({WM_ERASEBKGND});
  ASSERT_EQ(erases.size(), 1u) << "the invalidation asked for an erase";
  // The erase's wParam is copied from the logged erase, since the DC it carries cannot be known in
  // advance.
  EXPECT_EQ(Seen({WM_PAINT, WM_ERASEBKGND}),
            (std::vector<LoggedMessage>{{hwnd, WM_PAINT, 0, 0}, {hwnd, WM_ERASEBKGND, erases[0].wParam, 0}}))
      << "one paint, erasing inside it";
}

}  // namespace
