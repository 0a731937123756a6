// The variant the environment asks for, and the commands that start it.
#include "variant.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Unset and set-to-empty both give an empty string, which is what the defaults in Load test for.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Wine maps the Unix root to drive Z:.
std::string WindowsPath(const std::string& unixPath) {
  // std::filesystem::absolute resolves against the current directory, so with the working
  // directory /work, "build/flinkor.exe" becomes Z:\work\build\flinkor.exe.
  std::string path = "Z:" + std::filesystem::absolute(unixPath).string();
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

Variant Load() {
  Variant variant;
  variant.name = Environment("FLINKOR_E2E_VARIANT");
  variant.wine = variant.name == "wine";
  variant.program = Environment("FLINKOR_E2E_PROGRAM");
  variant.wineRun = Environment("FLINKOR_E2E_WINE_RUN");
  variant.debugger = Environment("FLINKOR_E2E_DEBUGGER");
  variant.screenshotDir = Environment("FLINKOR_E2E_SCREENSHOTS");
  variant.logDir = Environment("FLINKOR_E2E_LOGS");
  // Split on whitespace with no quoting, so a launcher word cannot hold a space.
  std::istringstream launcher(Environment("FLINKOR_E2E_LAUNCHER"));
  for (std::string word; launcher >> word;) {
    variant.launcher.push_back(word);
  }
  variant.windowClass = Environment("FLINKOR_E2E_WM_CLASS");
  if (variant.windowClass.empty()) {
    variant.windowClass = "Flinkor";
  }
  if (variant.screenshotDir.empty()) {
    variant.screenshotDir = "e2e-screenshots";
  }
  if (variant.logDir.empty()) {
    variant.logDir = "e2e-logs";
  }
  // Failure to create either directory is dropped here; it shows only when a screenshot or log is
  // written.
  std::error_code ignored;
  std::filesystem::create_directories(variant.screenshotDir, ignored);
  std::filesystem::create_directories(variant.logDir, ignored);
  return variant;
}

}  // namespace

// Checks run in order and the first failure is returned, so the name is checked before the wine
// flag derived from it is relied on; the program need only be readable, not executable.
std::string Variant::Problem() const {
  if (name != "native" && name != "wine") {
    return "FLINKOR_E2E_VARIANT must be \"native\" or \"wine\", not \"" + name + "\"";
  }
  if (program.empty() || access(program.c_str(), R_OK) != 0) {
    return "the program \"" + program + "\" (FLINKOR_E2E_PROGRAM) does not exist" +
           (wine ? "; build the windows preset first: cmake --build --preset windows" : "");
  }
  if (wine && (wineRun.empty() || access(wineRun.c_str(), X_OK) != 0)) {
    return "FLINKOR_E2E_WINE_RUN does not name tests/tools/wine-run";
  }
  if (wine && (debugger.empty() || access(debugger.c_str(), R_OK) != 0)) {
    return "the Windows debugger \"" + debugger +
           "\" (FLINKOR_E2E_DEBUGGER) does not exist; build the windows " +
           "preset first: cmake --build --preset windows";
  }
  if (wine && !launcher.empty()) {
    return "FLINKOR_E2E_LAUNCHER is for the native program only";
  }
  if (wine && std::getenv("WINEPREFIX") == nullptr) {
    return "WINEPREFIX is not set";
  }
  return "";
}

std::vector<std::string> Variant::Command() const {
  // Under Wine the launcher words are not used; Problem rejects them there.
  if (wine) {
    return {wineRun, program};
  }
  std::vector<std::string> command = launcher;
  command.push_back(program);
  return command;
}

std::vector<std::string> Variant::CommandUnderDebugger(const std::string& traceFile) const {
  // traceFile is not used under Wine; the Windows debugger gets the program as a drive Z: path.
  if (wine) {
    return {wineRun, debugger, "launch", WindowsPath(program)};
  }
  // strace passes the traced program's exit code on as its own.
  return {"strace", "-f", "-e", "trace=connect", "-o", traceFile, program};
}

std::vector<std::string> Variant::AttachDebugger(pid_t programPid) const {
  if (wine) {
    // The Windows debugger finds the game by its window; the Unix pid means
    // nothing to it.
    return {wineRun, debugger, "attach", "Flinkor"};
  }
  // The trace goes to /dev/null, so strace here only attaches and follows; no connect() calls are
  // recorded as in CommandUnderDebugger.
  return {"strace", "-o", "/dev/null", "-p", std::to_string(programPid)};
}

const Variant& CurrentVariant() {
  // Built on the first call, which also creates the screenshot and log directories; later calls
  // return the same object.
  static const Variant variant = Load();
  return variant;
}
