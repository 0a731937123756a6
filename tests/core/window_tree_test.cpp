// The window tree: handles from the core's table, children in z-order, the
// walks over ancestors, and the queries answered from the records alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "winapi/core/window_tree.h"
#include "winapi/winapi.h"

namespace {

class WindowTree : public ::testing::Test {
 protected:
  void TearDown() override {
    // Children before their parents, so that each leaves an intact tree.
    std::vector<HWND> all = core::WindowsParentFirst();
    // Walking the parent-first list backwards gives that order: for first, lower, grandchild,
    // upper, second it removes second, upper, grandchild, lower, first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      core::RemoveWindowRecord(*it);
    }
    // Once every record is removed, no top-level window may remain, so a test that leaves the tree
    // unlinked fails here.
    EXPECT_TRUE(core::TopLevelWindows().empty());
  }

  // Turns a RECT into position and size: {5, 7, 50, 50} gives x 5, y 7, width 45, height 43. With
  // no parent the window is top-level.
  static HWND Add(DWORD style, HWND parent = nullptr, RECT place = {0, 0, 10, 10}, HWND owner = nullptr) {
    auto record = std::make_unique<core::WindowRecord>();
    record->style = style;
    record->parent = parent;
    record->owner = owner;
    record->x = place.left;
    record->y = place.top;
    record->width = place.right - place.left;
    record->height = place.bottom - place.top;
    return core::AddWindowRecord(std::move(record));
  }

  // Dereferences the lookup unchecked, so it is only called on handles known to be live.
  static core::WindowRecord& Record(HWND hwnd) { return *core::FindWindowRecord(hwnd); }
};

// Checks the window's own WS_VISIBLE bit only, not its ancestors'; DeepestAt uses it to decide
// which children are admitted.
bool Visible(const core::WindowRecord& wnd) { return (wnd.style & WS_VISIBLE) != 0; }

TEST_F(WindowTree, ChildrenAreKeptInZOrderAndWalkedParentsFirst) {
  const HWND first = Add(WS_OVERLAPPED);
  const HWND second = Add(WS_POPUP);
  const HWND lower = Add(WS_CHILD, first);
  const HWND upper = Add(WS_CHILD, first);
  const HWND grandchild = Add(WS_CHILD, lower);
  EXPECT_EQ(core::TopLevelWindows(), (std::vector<HWND>{first, second}));
  EXPECT_EQ(Record(first).children, (std::vector<HWND>{lower, upper})) << "the last made is on top";
  // A parent comes before its children and a whole subtree before the next sibling, so grandchild
  // falls between lower and upper.
  EXPECT_EQ(core::WindowsParentFirst(), (std::vector<HWND>{first, lower, grandchild, upper, second}));
  EXPECT_EQ(Record(grandchild).handle, grandchild);

  // Taking a child out unlinks it from its parent and kills its handle,
  // also once its slot is used again.
  ASSERT_NE(core::RemoveWindowRecord(upper), nullptr);
  EXPECT_EQ(Record(first).children, (std::vector<HWND>{lower}));
  EXPECT_EQ(core::FindWindowRecord(upper), nullptr);
  EXPECT_EQ(core::RemoveWindowRecord(upper), nullptr) << "already gone";
  // The new child may reuse upper's slot, yet it must get a different handle.
  const HWND again = Add(WS_CHILD, first);
  EXPECT_NE(again, upper);
  EXPECT_EQ(core::FindWindowRecord(upper), nullptr) << "a stale handle names no new window";

  ASSERT_NE(core::RemoveWindowRecord(first), nullptr);
  EXPECT_EQ(core::TopLevelWindows(), (std::vector<HWND>{second}));
  int local = 0;
  // A null handle, an arbitrary number and the address of a stack variable must all fail the
  // lookup.
  for (HWND handle : {HWND{}, reinterpret_cast<HWND>(0x12345678), reinterpret_cast<HWND>(&local)}) {
    EXPECT_EQ(core::FindWindowRecord(handle), nullptr) << handle;
  }
}

TEST_F(WindowTree, VisibilityEnablingAndPlaceFollowTheAncestors) {
  const HWND top = Add(WS_VISIBLE);
  const HWND middle = Add(WS_CHILD | WS_VISIBLE, top, RECT{5, 7, 50, 50});
  const HWND leaf = Add(WS_CHILD | WS_VISIBLE, middle, RECT{3, 2, 10, 10});
  EXPECT_EQ(&core::TopLevelOf(Record(leaf)), &Record(top));
  // Offsets add the positions of the ancestors below the top level: leaf at (3, 2) inside middle
  // at (5, 7) gives (8, 9).
  EXPECT_EQ(core::OffsetInTopLevel(Record(leaf)).x, 8);
  EXPECT_EQ(core::OffsetInTopLevel(Record(leaf)).y, 9);
  EXPECT_EQ(core::OffsetInTopLevel(Record(top)).x, 0) << "a top-level window's place is on the screen";
  EXPECT_TRUE(core::IsSelfOrDescendant(top, leaf));
  EXPECT_TRUE(core::IsSelfOrDescendant(leaf, leaf));
  EXPECT_FALSE(core::IsSelfOrDescendant(leaf, top));

  EXPECT_TRUE(IsWindowVisible(leaf));
  // Changing the style in the record is enough, because IsWindowVisible reads the records along
  // the ancestor chain.
  Record(middle).style &= ~WS_VISIBLE;
  EXPECT_FALSE(IsWindowVisible(leaf)) << "a hidden ancestor hides it";
  EXPECT_TRUE(IsWindowVisible(top));

  Record(top).style |= WS_DISABLED;
  EXPECT_FALSE(core::EffectivelyEnabled(Record(leaf))) << "a disabled ancestor disables it in effect";
  EXPECT_TRUE(IsWindowEnabled(leaf)) << "but its own state is what IsWindowEnabled reports";
  EXPECT_FALSE(IsWindowEnabled(top));
}

TEST_F(WindowTree, TheWindowAtAPointIsTheTopmostAdmittedChildWithHalfOpenEdges) {
  const HWND top = Add(WS_VISIBLE, nullptr, RECT{0, 0, 100, 100});
  const HWND lower = Add(WS_CHILD | WS_VISIBLE, top, RECT{10, 10, 60, 60});
  const HWND upper = Add(WS_CHILD | WS_VISIBLE, top, RECT{40, 40, 80, 80});
  const HWND hidden = Add(WS_CHILD, top, RECT{0, 0, 100, 100});
  const HWND inner = Add(WS_CHILD | WS_VISIBLE, lower, RECT{0, 0, 5, 5});
  ASSERT_NE(hidden, nullptr);
  struct Case {
    POINT at;
    HWND expected;
    POINT local;
  };
  // Each case also gives the point in the found window's own coordinates: (50, 50) in upper,
  // placed at (40, 40), becomes (10, 10).
  const Case cases[] = {
      {{50, 50}, upper, {10, 10}},  // both children there: the upper one
      {{20, 20}, lower, {10, 10}},  // not admitted, the hidden one is passed over
      {{10, 10}, inner, {0, 0}},    // left and top edges are inside
      {{15, 15}, lower, {5, 5}},    // right and bottom edges are not
      {{79, 79}, upper, {39, 39}},  // the upper child's last pixel
      {{80, 80}, top, {80, 80}},    // just past it: the parent's own
      {{5, 5}, top, {5, 5}},
  };
  for (const Case& c : cases) {
    POINT point = c.at;
    // DeepestAt rewrites point in place, so it is copied fresh from the case each time.
    const core::WindowRecord& found = core::DeepestAt(Record(top), point, Visible);
    EXPECT_EQ(found.handle, c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(point.x, c.local.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(point.y, c.local.y) << c.at.x << "," << c.at.y;
  }
}

TEST_F(WindowTree, ParentsOwnersSizesAndTextAreAnsweredFromTheRecord) {
  const HWND main = Add(WS_OVERLAPPED | WS_CAPTION, nullptr, RECT{0, 0, 320, 200});
  const HWND popup = Add(WS_POPUP, nullptr, RECT{0, 0, 10, 10}, main);
  const HWND ownedOverlapped = Add(WS_OVERLAPPED, nullptr, RECT{0, 0, 10, 10}, main);
  const HWND child = Add(WS_CHILD, main, RECT{4, 4, 20, 30});
  EXPECT_EQ(GetParent(child), main);
  EXPECT_EQ(GetParent(popup), main) << "a pop-up answers with its owner";
  EXPECT_EQ(GetParent(ownedOverlapped), nullptr) << "an overlapped window answers with nothing";
  EXPECT_EQ(GetParent(main), nullptr);
  EXPECT_TRUE(IsWindow(child));

  // Prefilled with 9s, so that fields the call leaves untouched would show up as wrong.
  RECT rect{9, 9, 9, 9};
  ASSERT_TRUE(GetClientRect(child, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  // The client rect starts at 0, 0 and takes its size from the record: RECT{4, 4, 20, 30} gives 16
  // by 26.
  EXPECT_EQ(rect.right, 16);
  EXPECT_EQ(rect.bottom, 26);
  EXPECT_FALSE(GetClientRect(child, nullptr));

  Record(main).text = "Flinkor";
  char text[8] = "zzzzzzz";
  struct Case {
    int room;
    int length;
    const char* copied;
  };
  // Room counts the terminating null: room 7 copies six characters plus the null and returns 6,
  // and room 1 copies only the null.
  for (const Case& c : {Case{8, 7, "Flinkor"}, Case{7, 6, "Flinko"}, Case{1, 0, ""}}) {
    EXPECT_EQ(GetWindowTextA(main, text, c.room), c.length) << c.room;
    EXPECT_STREQ(text, c.copied) << c.room;
  }
  EXPECT_EQ(GetWindowTextA(main, text, 0), 0) << "no room at all";

  core::RemoveWindowRecord(child);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetParent(child), nullptr);
  EXPECT_FALSE(GetClientRect(child, &rect));
  std::string buffer = "stale";
  // The buffer's size plus one counts the null that std::string keeps after its characters, so the
  // whole buffer is offered.
  EXPECT_EQ(GetWindowTextA(child, buffer.data(), static_cast<int>(buffer.size() + 1)), 0);
  EXPECT_STREQ(buffer.c_str(), "") << "a gone window's text is empty";
}

}  // namespace
