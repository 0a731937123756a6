// Which build of the game the tests drive, and how to start it: the native
// Linux program directly, or the Windows exe under Wine. Chosen by the
// environment CTest sets for each registered test:
//   FLINKOR_E2E_VARIANT      native | wine
//   FLINKOR_E2E_PROGRAM      the program (build/flinkor or flinkor.exe)
//   FLINKOR_E2E_WINE_RUN     tests/tools/wine-run (wine)
//   FLINKOR_E2E_DEBUGGER     the Windows debugger for the tests (wine)
//   FLINKOR_E2E_SCREENSHOTS  where screenshots go
//   FLINKOR_E2E_LOGS         where the programs' output goes
//   FLINKOR_E2E_LAUNCHER     words put before the native program, e.g. a
//                            memory checker (native only)
//   FLINKOR_E2E_WM_CLASS     the class (WM_CLASS) the game's windows must
//                            carry, the desktop entry's StartupWMClass
//                            (native only; "Flinkor" when unset)
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct Variant {
  std::string name;
  bool wine = false;
  std::string program;
  std::string wineRun;
  std::string debugger;
  std::string screenshotDir;
  std::string logDir;
  std::vector<std::string> launcher;
  std::string windowClass;

  // Empty when the variant can run; otherwise what is missing.
  std::string Problem() const;

  std::vector<std::string> Command() const;
  // Started by a debugger (a Linux tracer, or a Windows debugger under Wine);
  // the command's exit code is the program's. The Linux tracer writes the
  // program's connect() calls to traceFile.
  std::vector<std::string> CommandUnderDebugger(const std::string& traceFile = "/dev/null") const;
  // A debugger that attaches to the running program and then lets it go on.
  // Both debuggers used say "attached" on their output once they are.
  std::vector<std::string> AttachDebugger(pid_t programPid) const;

  // Wine takes seconds to start a program; the native one should not.
  std::chrono::milliseconds StartTime() const { return std::chrono::seconds(30); }
  // How long the screen must stay unchanged to count as done drawing.
  std::chrono::milliseconds QuietTime() const { return std::chrono::milliseconds(wine ? 300 : 200); }
};

// Read from the environment once. A missing or unknown variant is reported
// by Problem().
const Variant& CurrentVariant();
