// Process entry and exit.
#pragma once

#include "winapi/api/types.h"

[[noreturn]] void WINAPI ExitProcess(UINT exitCode);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
