// Device contexts: a window's back buffer with the drawing state.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

struct DeviceContext {
  HWND window = nullptr;
  bool paint = false;
  // Drawing is limited to this (client coordinates).
  RECT clip{};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
};

HDC CreateDeviceContext(Wnd& wnd, const RECT& clip, bool paint);
DeviceContext* FindDeviceContext(HDC hdc);
void FreeDeviceContext(HDC hdc);
void FreeDeviceContextsOf(HWND hwnd);
void FreeAllDeviceContexts();

// For the layer's own controls: solid fills and text colours without brush
// objects.
void PaintSolid(HDC hdc, const RECT& rect, COLORREF color);
void SetTextColors(HDC hdc, COLORREF text, COLORREF background);

// The connection's drawing GC, clipped for this context on its window.
GC DrawingGc(const Wnd& wnd, const DeviceContext& dc);

// The window a context draws on, with its pixel cache dropped because the
// caller is about to draw; null when the window is gone.
Wnd* DrawingTarget(DeviceContext& dc);

}  // namespace layer
