// The one include point for the Windows API. The game, the front end and the
// conformance suite include this and nothing else of the platform.
//
// On Windows it is the platform's own header. Elsewhere it declares the small
// subset that our X11 layer implements: the same names, values and layouts,
// so the same source compiles against either. No X11 name is visible here.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "winapi/api/types.h"
#include "winapi/api/messages.h"
#include "winapi/api/user.h"
#include "winapi/api/gdi.h"
#include "winapi/api/kernel.h"
#endif
