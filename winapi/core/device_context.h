// Device contexts: the window a context draws on, the part of it that it
// may touch, and its text state. They live in the core's handle table; the
// layers make and free them as windows begin and end painting.
#pragma once

#include <optional>

#include "winapi/core/canvas.h"
#include "winapi/core/fonts/faces.h"
#include "winapi/core/text.h"

namespace core {

struct DeviceContext {
  HWND window = nullptr;
  // Made by BeginPaint, freed by EndPaint; otherwise GetDC's.
  bool paint = false;
  // Drawing is limited to this (client coordinates, within the client area).
  RECT clip{};
  TextColors colors;
  const Face* face = &DefaultFace();
};

// clip is cut to the window's client area. Null when the window is gone or
// the table is full.
HDC CreateDeviceContext(HWND hwnd, const RECT& clip, bool paint);
DeviceContext* FindDeviceContext(HDC hdc);
void FreeDeviceContext(HDC hdc);
// For a window that goes: its contexts go with it.
void FreeDeviceContextsOf(HWND hwnd);
// Empties the module, for the end of the process.
void FreeAllDeviceContexts();

// Where a context draws: its window's surface, clipped to what the context
// may touch, and the origin of the client area on it; nullopt when the
// window is gone.
struct ContextCanvas {
  Canvas canvas;
  POINT origin;
};
std::optional<ContextCanvas> CanvasOf(const DeviceContext& dc);

// For the layers' own controls: text colours and faces without font
// objects.
void SetTextColors(HDC hdc, COLORREF text, COLORREF background);
void SetTextFace(HDC hdc, const Face& face);

}  // namespace core
