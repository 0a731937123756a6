// The fixtures' shared parts: how points print, the check that the variant
// under test can run at all, and the tests' own X session, programs and
// screenshots.
#include "game_fixture.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

void E2ETest::SetUp() {
  x_ = std::make_unique<XSession>();
  // Out of the way of every window the tests place, so nothing appears
  // under the pointer by accident.
  x_->MovePointer(Park().x, Park().y);
}

void E2ETest::TearDown() {
  if (x_ && HasFailure()) {
    SaveScreenshot(TestName() + "-failure", x_->CaptureScreen());
  }
}

std::string E2ETest::TestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::ranges::replace(name, '/', '-');
  return name;
}

std::unique_ptr<Program> E2ETest::Start(std::vector<std::string> argv, bool captureOutput,
                                        std::vector<std::string> set, std::vector<std::string> unset) {
  ProgramOptions options;
  options.argv = std::move(argv);
  options.logPath = variant().logDir + "/" + variant().name + "-" + TestName() + ".log";
  options.captureOutput = captureOutput;
  options.setEnvironment = std::move(set);
  options.unsetEnvironment = std::move(unset);
  return std::make_unique<Program>(options);
}

void E2ETest::SaveScreenshot(const std::string& name, const Image& image) {
  const std::string path = variant().screenshotDir + "/" + variant().name + "-" + name + ".png";
  try {
    WritePng(image, path);
    RecordProperty("screenshot", path);
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

std::vector<Window> E2ETest::WindowsTitled(const char* title) {
  std::vector<Window> found;
  for (Window window : x_->ClientList()) {
    // A title set after the window is managed wakes the waiting too.
    x_->Watch(window);
    if (x_->TextProperty(window, "WM_NAME") == title) {
      found.push_back(window);
    }
  }
  return found;
}
