// Regions, stock objects and the few drawing calls of the subset.
#pragma once

#include "winapi/api/types.h"

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
BOOL WINAPI FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length);
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
