// A recording stand-in for the few platform calls the game rules make, so the
// rules can be tested without a display. Regions are real enough to answer
// PtInRegion; every other call is recorded with its arguments.
#pragma once

#include <string>
#include <vector>

#include "winapi/winapi.h"

namespace recording {

enum class CallKind { CreateRectRgn, DeleteObject, InvalidateRect, FrameRgn, TextOut };

struct Call {
  CallKind kind = CallKind::CreateRectRgn;
  HWND hwnd = nullptr;
  HDC hdc = nullptr;
  HGDIOBJ object = nullptr;  // the region created, deleted or framed
  HBRUSH brush = nullptr;
  RECT rect{};  // CreateRectRgn's corners
  bool wholeClientArea = false;
  BOOL erase = FALSE;
  int x = 0, y = 0;  // TextOutA position, FrameRgn stroke width and height
  std::string text;
};

// Forgets all calls and regions; the next CreateRectRgn succeeds.
void Reset();
// Forgets the calls only; live regions stay.
void ClearCalls();
const std::vector<Call>& Calls();
std::vector<Call> CallsOf(CallKind kind);

// Regions created and not yet deleted.
int LiveRegionCount();
// Deletions of a handle that was not a live region (double or stale deletes).
int BadDeleteCount();
bool IsLiveRegion(HGDIOBJ region);
RECT RegionRect(HGDIOBJ region);

// Makes the next CreateRectRgn fail, as the platform may when out of memory.
void FailNextCreateRectRgn();

HDC TestDeviceContext();
HWND TestWindow();

}  // namespace recording
