// The program's entry point on the page: as the platform's start-up code
// does, it calls WinMain, which runs until the game ends.
#include <cstdlib>

#include "winapi/web/state.h"

int main() {
  char commandLine[] = "";
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  web::ShutDownLayer();
  // WinMain returns after the program has slept in GetMessageA, when the
  // runtime no longer waits for main's return: exit explicitly, so that the
  // page learns that the game has ended.
  std::exit(exitCode);
}
