// A minimal Windows debugger for the end-to-end tests under Wine: a Linux
// tracer is invisible to a Windows program, so the debugger guard has to meet
// a debugger of its own platform. It starts a program under debugging, or
// attaches to the running game found by its window title, and then only lets
// the debuggee run on. Its exit code is the debuggee's.
//   e2e-debugger launch <program> [arguments...]
//   e2e-debugger attach <window title>
// In attach mode it prints "attached <pid>" once the debuggee is under it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Outside anything the game returns, so a broken tool never looks like a
// verdict of the game.
constexpr int TOOL_FAILURE = 70;
constexpr int USAGE_ERROR = 64;

int Fail(const char* what) {
  std::fprintf(stderr, "e2e-debugger: %s failed (error %lu)\n", what, GetLastError());
  return TOOL_FAILURE;
}

// Quotes each argument so CreateProcess splits the line back into the same
// arguments; the paths the tests pass hold no quotes of their own.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (!line.empty()) {
      line += ' ';
    }
    line += '"';
    line += argv[i];
    line += '"';
  }
  return line;
}

void CloseIfOpen(HANDLE handle) {
  if (handle != nullptr) {
    CloseHandle(handle);
  }
}

// Lets the debuggee run until it ends and returns its exit code.
int RunUntilExit() {
  for (;;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, INFINITE)) {
      return Fail("WaitForDebugEvent");
    }
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case EXCEPTION_DEBUG_EVENT:
        // The breakpoint an attach or a start under debugging raises is the
        // debugger's own business; any other exception is the debuggee's.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
          status = DBG_EXCEPTION_NOT_HANDLED;
        }
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        CloseIfOpen(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        CloseIfOpen(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT: {
        const DWORD code = event.u.ExitProcess.dwExitCode;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
        return static_cast<int>(code);
      }
      default:
        break;
    }
    if (!ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status)) {
      return Fail("ContinueDebugEvent");
    }
  }
}

int Launch(int argc, char** argv) {
  std::string line = CommandLine(argc, argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                      nullptr, &startup, &process)) {
    return Fail("CreateProcess");
  }
  CloseHandle(process.hThread);
  const int code = RunUntilExit();
  CloseHandle(process.hProcess);
  return code;
}

int Attach(const char* title) {
  HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) {
    std::fprintf(stderr, "e2e-debugger: no window titled \"%s\"\n", title);
    return TOOL_FAILURE;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == 0 || !DebugActiveProcess(pid)) {
    return Fail("DebugActiveProcess");
  }
  // Should this tool die, the game goes on and reports for itself.
  DebugSetProcessKillOnExit(FALSE);
  std::printf("attached %lu\n", pid);
  std::fflush(stdout);
  return RunUntilExit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "launch") == 0) {
    return Launch(argc - 2, argv + 2);
  }
  if (argc == 3 && std::strcmp(argv[1], "attach") == 0) {
    return Attach(argv[2]);
  }
  std::fprintf(stderr, "usage: e2e-debugger launch <program> [arguments...] | attach <window title>\n");
  return USAGE_ERROR;
}
