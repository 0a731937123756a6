// The creation handshake and destruction's messages, in the platform's
// order, on windows of the core's tree with a logging procedure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "winapi/core/window_teardown.h"
#include "winapi/winapi.h"

namespace {

using Heard = std::vector<std::pair<HWND, UINT>>;

// What the procedure heard, and what it does on a message instead of
// answering 1.
Heard heard;
// When set, this decides the procedure's answer instead of the default 1.
std::function<LRESULT(HWND, UINT)> reaction;

LRESULT CALLBACK Logging(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  heard.emplace_back(hwnd, message);
  // The default 1 is TRUE for WM_NCCREATE and is not -1 for WM_CREATE, so creation is accepted
  // unless a reaction says otherwise.
  return reaction ? reaction(hwnd, message) : 1;
}

class WindowTeardown : public ::testing::Test {
 protected:
  void SetUp() override {
    heard.clear();
    reaction = nullptr;
  }
  void TearDown() override {
    reaction = nullptr;
    // The records are removed in reverse of parent-first order, so children go before their
    // parents.
    std::vector<HWND> all = core::WindowsParentFirst();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      core::RemoveWindowRecord(*it);
    }
  }

  // Adds a bare record to the tree: no native window and no creation messages. With a parent it is
  // WS_CHILD, and without one WS_POPUP.
  static HWND Add(HWND parent = nullptr) {
    auto record = std::make_unique<core::WindowRecord>();
    record->proc = Logging;
    record->parent = parent;
    record->style = parent != nullptr ? WS_CHILD : WS_POPUP;
    return core::AddWindowRecord(std::move(record));
  }
};

TEST_F(WindowTeardown, CreationIsAcceptedRefusedOrFindsTheWindowGone) {
  struct Case {
    const char* name;
    std::function<LRESULT(HWND, UINT)> reaction;
    core::Creation expected;
    std::vector<UINT> messages;
  };
  const Case cases[] = {
      {"accepted", nullptr, core::Creation::Accepted, {WM_NCCREATE, WM_CREATE}},
      {"WM_NCCREATE refuses",
       [](HWND, UINT) -> LRESULT { return FALSE; },
       core::Creation::Refused,
       {WM_NCCREATE}},
      {"WM_CREATE refuses",
       [](HWND, UINT message) -> LRESULT { return message == WM_CREATE ? -1 : 1; },
       core::Creation::Refused,
       {WM_NCCREATE, WM_CREATE}},
      {"only -1 refuses in WM_CREATE",
       [](HWND, UINT message) -> LRESULT { return message == WM_CREATE ? 0 : 1; },
       core::Creation::Accepted,
       {WM_NCCREATE, WM_CREATE}},
      {"destroyed in WM_CREATE",
       [](HWND hwnd, UINT message) -> LRESULT {
         if (message == WM_CREATE) {
           // Removing the record during WM_CREATE makes the result Gone rather than Accepted.
           core::RemoveWindowRecord(hwnd);
         }
         return 1;
       },
       core::Creation::Gone,
       {WM_NCCREATE, WM_CREATE}},
      {"refused while going",
       [](HWND hwnd, UINT message) -> LRESULT {
         if (message == WM_CREATE) {
           // A window already marked as destroying that then refuses is reported as Gone, not
           // Refused.
           core::MarkDestroying(*core::FindWindowRecord(hwnd));
           return -1;
         }
         return 1;
       },
       core::Creation::Gone,
       {WM_NCCREATE, WM_CREATE}},
  };
  for (const Case& c : cases) {
    heard.clear();
    reaction = c.reaction;
    const HWND hwnd = Add();
    CREATESTRUCTA create{};
    EXPECT_EQ(core::SendCreationMessages(hwnd, create), c.expected) << c.name;
    std::vector<UINT> messages;
    for (const auto& [window, message] : heard) {
      EXPECT_EQ(window, hwnd) << c.name;
      messages.push_back(message);
    }
    EXPECT_EQ(messages, c.messages) << c.name;
    core::RemoveWindowRecord(hwnd);
  }
}

TEST_F(WindowTeardown, DestroyGoesParentFirstAndNcDestroyChildrenFirst) {
  const HWND top = Add();
  const HWND first = Add(top);
  const HWND grandchild = Add(first);
  const HWND second = Add(top);
  const HWND other = Add();

  // Marking the top window flags its whole subtree, but not the unrelated window.
  core::MarkDestroying(*core::FindWindowRecord(top));
  for (HWND hwnd : {top, first, grandchild, second}) {
    EXPECT_TRUE(core::FindWindowRecord(hwnd)->destroying) << hwnd;
  }
  EXPECT_FALSE(core::FindWindowRecord(other)->destroying) << "only the window and its descendants";

  core::SendDestroyMessages(top);
  core::SendNcDestroyMessages(top);
  // WM_DESTROY goes to each window before its children: top, first, grandchild, second.
  // WM_NCDESTROY goes to children before their parent, ending with top.
  EXPECT_EQ(heard, (Heard{{top, WM_DESTROY},
                          {first, WM_DESTROY},
                          {grandchild, WM_DESTROY},
                          {second, WM_DESTROY},
                          {grandchild, WM_NCDESTROY},
                          {first, WM_NCDESTROY},
                          {second, WM_NCDESTROY},
                          {top, WM_NCDESTROY}}));
}

TEST_F(WindowTeardown, ChildrenGoneWhileTheTreeHearsOfItAreNotWalkedInto) {
  const HWND top = Add();
  const HWND first = Add(top);
  const HWND grandchild = Add(first);
  const HWND second = Add(top);
  const HWND third = Add(top);
  // A child frees itself as it hears of its end: its siblings still hear
  // of theirs, its own children are not walked into.
  reaction = [&](HWND hwnd, UINT message) -> LRESULT {
    // When first frees itself during its own WM_DESTROY, its grandchild never hears. The siblings
    // second and third still do.
    if (message == WM_DESTROY && hwnd == first) {
      core::RemoveWindowRecord(first);
    }
    return 0;
  };
  core::SendDestroyMessages(top);
  EXPECT_EQ(heard,
            (Heard{{top, WM_DESTROY}, {first, WM_DESTROY}, {second, WM_DESTROY}, {third, WM_DESTROY}}));
  // SendDestroyMessages only sends messages. The grandchild's record stays until the caller
  // removes it.
  EXPECT_NE(core::FindWindowRecord(grandchild), nullptr) << "freeing is the caller's";
}

}  // namespace
