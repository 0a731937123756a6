// Regions, brushes and stock objects, kept in handle tables so that any
// handle, however stale or made up, is checked before it is used.
#include "winapi/core/gdi_objects.h"

#include <memory>

#include "winapi/core/geometry.h"
#include "winapi/core/handle_table.h"

namespace core {

namespace {

struct StockBrushes {
  HBRUSH white = nullptr;
  HBRUSH black = nullptr;
  HBRUSH hollow = nullptr;
  HBRUSH face = nullptr;
};

// Everything the module holds; FreeGdiObjects empties it.
struct GdiObjects {
  HandleTable<Region> regions{HandleKind::Region};
  HandleTable<Brush> brushes{HandleKind::Brush};
  StockBrushes stock;
};

GdiObjects& State() {
  static GdiObjects state;
  return state;
}

HBRUSH AddStockBrush(COLORREF color, bool hollow) {
  return reinterpret_cast<HBRUSH>(State().brushes.Add(std::make_unique<Brush>(Brush{color, hollow})));
}

HBRUSH StockBrush(HBRUSH& slot, COLORREF color, bool hollow) {
  // Made on first use and kept: the same handle every time.
  if (slot == nullptr) {
    slot = AddStockBrush(color, hollow);
  }
  return slot;
}

}  // namespace

const Region* FindRegion(HRGN region) {
  return State().regions.Find(reinterpret_cast<std::uintptr_t>(region));
}

const Brush* FindBrush(HBRUSH brush) { return State().brushes.Find(reinterpret_cast<std::uintptr_t>(brush)); }

HBRUSH FaceBrush() { return StockBrush(State().stock.face, FACE_COLOR, false); }

void FreeGdiObjects() {
  for (std::uintptr_t handle : State().regions.LiveHandles()) {
    State().regions.Remove(handle);
  }
  for (std::uintptr_t handle : State().brushes.LiveHandles()) {
    State().brushes.Remove(handle);
  }
  State().stock = StockBrushes{};
}

}  // namespace core

using namespace core;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<Region>(Region{NormalizedRect(left, top, right, bottom)});
  return reinterpret_cast<HRGN>(State().regions.Add(std::move(region)));
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  const Region* found = FindRegion(region);
  return found != nullptr && RectContains(found->rect, x, y) ? TRUE : FALSE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return StockBrush(State().stock.white, RGB(255, 255, 255), false);
    case BLACK_BRUSH:
      return StockBrush(State().stock.black, RGB(0, 0, 0), false);
    case NULL_BRUSH:
      return StockBrush(State().stock.hollow, RGB(0, 0, 0), true);
    default:
      return nullptr;
  }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  const auto handle = reinterpret_cast<std::uintptr_t>(object);
  const std::optional<HandleParts> parts = DecodeHandle(handle);
  if (!parts) {
    return FALSE;
  }
  switch (parts->kind) {
    case HandleKind::Region:
      return State().regions.Remove(handle) != nullptr ? TRUE : FALSE;
    case HandleKind::Brush:
      // Brushes are all stock objects, which outlive any attempt to delete
      // them.
      return State().brushes.Find(handle) != nullptr ? TRUE : FALSE;
    default:
      return FALSE;
  }
}
