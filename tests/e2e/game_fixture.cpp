// The fixtures' one-time parts: how points print, and the check that the
// variant under test can run at all.
#include "game_fixture.h"

std::ostream& operator<<(std::ostream& out, Point p) { return out << "(" << p.x << "," << p.y << ")"; }

namespace {

// One clear failure, and no test run, when the variant cannot run at all or
// the desktop is one the tests do not know.
class VariantCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string problem = CurrentVariant().Problem();
    ASSERT_TRUE(problem.empty()) << problem;
    const std::string desktopProblem = CurrentDesktop().Problem();
    ASSERT_TRUE(desktopProblem.empty()) << desktopProblem;
  }
};

// GoogleTest owns registered environments.
::testing::Environment* const variantCheck = ::testing::AddGlobalTestEnvironment(new VariantCheck);

}  // namespace
