// The process: main() hands over to WinMain, and ExitProcess ends the
// program at once. Either way the page learns the exit code from the
// runtime and shows that the game has ended.
#include <cstdlib>

#include "winapi/winapi.h"

[[noreturn]] void WINAPI ExitProcess(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }
