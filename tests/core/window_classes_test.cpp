// The class table: names in any case or atoms, the predefined classes
// beside the program's, and what may not be registered or removed.
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "winapi/core/window_classes.h"
#include "winapi/winapi.h"

namespace {

// Never called; it only gives the tests a known procedure pointer to compare against the one the
// table stores.
LRESULT CALLBACK Procedure(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

class Classes : public ::testing::Test {
 protected:
  // Empties the class table after each test, so that registrations do not carry over between
  // tests.
  void TearDown() override { core::FreeClasses(); }

  // Registers a class with a set style and black stock brush, so that the stored copy can be
  // checked field by field. Returns the atom, or 0 when refused.
  static ATOM Register(const char* name, WNDPROC proc = Procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.lpszClassName = name;
    windowClass.style = CS_VREDRAW;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    return RegisterClassA(&windowClass);
  }
};

TEST_F(Classes, NamesMatchWithoutRegardToCaseAndAtomsFindTheSameClass) {
  const ATOM atom = Register("CoreTestClass");
  ASSERT_NE(atom, 0);
  // A second registration whose name differs only in case is refused with 0.
  EXPECT_EQ(Register("CORETESTCLASS"), 0) << "the same name in other letters is the same class";
  const core::WindowClass* byName = core::FindClass("coretestclass");
  ASSERT_NE(byName, nullptr);
  // MAKEINTRESOURCEA turns the atom into a name pointer, and the lookup by atom must give the same
  // record as the lookup by name.
  EXPECT_EQ(core::FindClass(MAKEINTRESOURCEA(atom)), byName);
  EXPECT_EQ(byName->proc, Procedure);
  EXPECT_EQ(byName->style, static_cast<UINT>(CS_VREDRAW));
  EXPECT_EQ(byName->background, GetStockObject(BLACK_BRUSH));
  EXPECT_GE(atom, 0xC000) << "atoms start where the platform's do";
  EXPECT_NE(Register("Another"), atom);

  // Removal also matches the name without regard to case.
  EXPECT_TRUE(UnregisterClassA("coreTESTclass", nullptr));
  EXPECT_FALSE(UnregisterClassA("CoreTestClass", nullptr)) << "already gone";
  EXPECT_EQ(core::FindClass(MAKEINTRESOURCEA(atom)), nullptr) << "its atom went with it";
}

TEST_F(Classes, BadRegistrationsAreRefused) {
  WNDCLASSA windowClass{};
  windowClass.lpszClassName = "NoProcedure";
  EXPECT_EQ(RegisterClassA(&windowClass), 0) << "a class needs a procedure";
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "";
  EXPECT_EQ(RegisterClassA(&windowClass), 0) << "an empty name";
  // An atom given as the name of a new class is refused, even one in the program's atom range.
  windowClass.lpszClassName = MAKEINTRESOURCEA(0xC001);
  EXPECT_EQ(RegisterClassA(&windowClass), 0) << "an atom for a name";
  windowClass.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClassA(&windowClass), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);
  EXPECT_EQ(core::FindClass(nullptr), nullptr);
  EXPECT_EQ(core::FindClass("NoProcedure"), nullptr);
}

TEST_F(Classes, PredefinedClassesExistStayAndGiveWayToTheProgramsOwn) {
  struct Case {
    const char* name;
    WNDPROC proc;
  };
  // Each predefined name comes with the fake procedure it must resolve to.
  for (const Case& predefined : {Case{"BUTTON", FakeButtonProc}, Case{"#32770", FakeMessageBoxProc}}) {
    const core::WindowClass* found = core::FindClass(predefined.name);
    ASSERT_NE(found, nullptr) << predefined.name;
    EXPECT_TRUE(found->predefined);
    EXPECT_EQ(found->proc, predefined.proc) << predefined.name;
    // Each predefined class has the same background as "button".
    EXPECT_EQ(found->background, core::FindClass("button")->background) << "both show the face colour";
    EXPECT_FALSE(UnregisterClassA(predefined.name, nullptr)) << "a predefined class stays";
  }

  // The program may register a class of a predefined name; its own comes
  // first, and once it is gone the predefined one answers again.
  ASSERT_NE(Register("Button"), 0);
  // The program's own "Button" class shadows the predefined one for lookups in any case.
  EXPECT_EQ(core::FindClass("button")->proc, Procedure);
  EXPECT_EQ(Register("button"), 0) << "but only once";
  EXPECT_TRUE(UnregisterClassA("BUTTON", nullptr));
  // After the program's class is removed, the predefined class answers again, with its fake
  // procedure.
  EXPECT_EQ(core::FindClass("button")->proc, FakeButtonProc);
}

TEST_F(Classes, AClassInUseCannotGoAndTheEndEmptiesTheTable) {
  ASSERT_NE(Register("InUse"), 0);
  core::WindowClass* windowClass = core::FindClass("InUse");
  // Raising windowCount by hand stands for a live window of the class without creating one. It is
  // lowered again before FreeClasses.
  ++windowClass->windowCount;
  EXPECT_FALSE(UnregisterClassA("InUse", nullptr)) << "a window of it lives";
  --windowClass->windowCount;
  core::FreeClasses();
  EXPECT_EQ(core::FindClass("InUse"), nullptr);
  // After FreeClasses the predefined classes can still be found.
  EXPECT_NE(core::FindClass("button"), nullptr) << "the predefined classes come back on need";
  EXPECT_NE(Register("InUse"), 0) << "the name is free again";
}

}  // namespace
