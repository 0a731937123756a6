// Handle values and handle tables: a handle names one object of one kind in
// one slot, and stops naming anything once that object is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "winapi/core/handle_table.h"
#include "winapi/winapi.h"

using namespace core;

namespace {

// The payload each table holds; its value tells which Add a found object came from.
struct Thing {
  int value;
};

// Each case must come back whole from EncodeHandle and DecodeHandle: the lowest slot, the last
// slot below HANDLE_MAX_SLOTS, and the last generation below HANDLE_GENERATION_LIMIT. No encoded
// handle may be 0, so a valid handle never reads as null.
TEST(HandleCodec, RoundTripsEveryPartAndIsNeverZero) {
  const HandleParts cases[] = {
      {0, HandleKind::Region, 1},
      {1, HandleKind::Brush, 2},
      {HANDLE_MAX_SLOTS - 1, HandleKind::DeviceContext, 77},
      {12345, HandleKind::Window, static_cast<std::uint32_t>(HANDLE_GENERATION_LIMIT - 1)}};
  for (const HandleParts& parts : cases) {
    const std::uintptr_t value = EncodeHandle(parts);
    EXPECT_NE(value, 0u);
    const auto decoded = DecodeHandle(value);
    ASSERT_TRUE(decoded.has_value()) << value;
    EXPECT_EQ(decoded->index, parts.index);
    EXPECT_EQ(decoded->kind, parts.kind);
    EXPECT_EQ(decoded->generation, parts.generation);
  }
}

// The last two values take a valid Region handle and clear or set the four bits just above
// HANDLE_INDEX_BITS. A kind field of 0 or of 15 must fail to decode.
TEST(HandleCodec, RejectsValuesNoTableCouldHaveMade) {
  const std::uintptr_t rejected[] = {
      0,       // null
      0x1234,  // no generation
      EncodeHandle({5, HandleKind::Region, 3}) & ~(std::uintptr_t{0xF} << HANDLE_INDEX_BITS),  // kind 0
      EncodeHandle({5, HandleKind::Region, 3}) | (std::uintptr_t{0xF} << HANDLE_INDEX_BITS),   // kind 15
  };
  for (std::uintptr_t value : rejected) {
    EXPECT_FALSE(DecodeHandle(value).has_value()) << std::hex << value;
  }
}

// Counting on from the last generation gives 1, not 0, so a generation of zero never appears.
TEST(HandleCodec, GenerationsWrapPastZero) {
  EXPECT_EQ(NextGeneration(1), 2u);
  EXPECT_EQ(NextGeneration(static_cast<std::uint32_t>(HANDLE_GENERATION_LIMIT - 1)), 1u);
}

// Remove hands the object back once and finds nothing after that.
TEST(HandleTable, RemovedObjectsAreNotFoundAgainEvenWhenTheirSlotIsReused) {
  HandleTable<Thing> table(HandleKind::Region);
  const std::uintptr_t first = table.Add(std::make_unique<Thing>(Thing{1}));
  ASSERT_NE(first, 0u);
  ASSERT_NE(table.Find(first), nullptr);
  EXPECT_EQ(table.Find(first)->value, 1);

  EXPECT_NE(table.Remove(first), nullptr);
  EXPECT_EQ(table.Find(first), nullptr);
  EXPECT_EQ(table.Remove(first), nullptr) << "a second removal must find nothing";

  // The freed slot is used again; the old handle must still name nothing.
  const std::uintptr_t second = table.Add(std::make_unique<Thing>(Thing{2}));
  // Add reuses the freed slot, so the two handles can differ only in their generation. That
  // difference alone must keep Find from reaching the new object through the old handle.
  EXPECT_EQ(DecodeHandle(second)->index, DecodeHandle(first)->index);
  EXPECT_NE(second, first);
  EXPECT_EQ(table.Find(first), nullptr);
  EXPECT_EQ(table.Find(second)->value, 2);
}

// A table finds only handles of its own kind, so a Brush handle given to the Region table finds
// nothing and removes nothing.
TEST(HandleTable, IgnoresHandlesOfAnotherKindAndMadeUpValues) {
  HandleTable<Thing> regions(HandleKind::Region);
  HandleTable<Thing> brushes(HandleKind::Brush);
  const std::uintptr_t region = regions.Add(std::make_unique<Thing>(Thing{1}));
  const std::uintptr_t brush = brushes.Add(std::make_unique<Thing>(Thing{2}));
  EXPECT_EQ(regions.Find(brush), nullptr);
  EXPECT_EQ(brushes.Find(region), nullptr);
  EXPECT_EQ(regions.Remove(brush), nullptr);
  EXPECT_NE(brushes.Find(brush), nullptr) << "a failed removal elsewhere must not touch the object";

  // Values no table made: a real address, arbitrary bit patterns, and a well-formed Region handle
  // for slot 999, which was never filled.
  int local = 0;
  const std::uintptr_t madeUp[] = {reinterpret_cast<std::uintptr_t>(&local), 0xDEADBEEF, ~std::uintptr_t{0},
                                   EncodeHandle({999, HandleKind::Region, 1})};
  for (std::uintptr_t value : madeUp) {
    EXPECT_EQ(regions.Find(value), nullptr) << std::hex << value;
    EXPECT_EQ(regions.Remove(value), nullptr) << std::hex << value;
  }
  // The region added above is still live, so none of the failed lookups or removals touched it.
  EXPECT_EQ(regions.LiveCount(), 1u);
}

// The set requires each of the 10000 handles to differ from every earlier one, so no reuse of a
// slot may repeat an earlier value. The stale handle must also stay unfound throughout.
TEST(HandleTable, SpreadsReuseOverFreedSlots) {
  // A handle that was deleted must stay invalid across many create/delete
  // cycles, as a game deleting and making one region per pointer move does.
  HandleTable<Thing> table(HandleKind::Region);
  const std::uintptr_t kept = table.Add(std::make_unique<Thing>(Thing{0}));
  const std::uintptr_t stale = table.Add(std::make_unique<Thing>(Thing{0}));
  table.Remove(stale);
  std::set<std::uintptr_t> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::uintptr_t handle = table.Add(std::make_unique<Thing>(Thing{i}));
    EXPECT_TRUE(seen.insert(handle).second) << "handle handed out twice";
    EXPECT_EQ(table.Find(stale), nullptr);
    table.Remove(handle);
  }
  EXPECT_NE(table.Find(kept), nullptr);
}

// Once all HANDLE_MAX_SLOTS slots are live, Add returns 0. That value can mean failure because no
// valid handle encodes to 0.
TEST(HandleTable, ReportsAFullTableWithZero) {
  HandleTable<Thing> table(HandleKind::Brush);
  for (std::uint32_t i = 0; i < HANDLE_MAX_SLOTS; ++i) {
    ASSERT_NE(table.Add(std::make_unique<Thing>(Thing{0})), 0u) << i;
  }
  EXPECT_EQ(table.Add(std::make_unique<Thing>(Thing{0})), 0u);
  EXPECT_EQ(table.LiveCount(), HANDLE_MAX_SLOTS);
}

// The stock icon and cursor are passed around like any handle; no table may
// ever hand out their values, however many objects it has made.
TEST(StockHandles, AreNoTablesHandle) {
  // The stock icon and cursor must be non-null yet not decode as a handle, so no table lookup can
  // mistake one for its own object.
  for (const void* stock : {static_cast<const void*>(LoadIconA(nullptr, IDI_APPLICATION)),
                            static_cast<const void*>(LoadCursorA(nullptr, IDC_ARROW))}) {
    ASSERT_NE(stock, nullptr);
    EXPECT_FALSE(DecodeHandle(reinterpret_cast<std::uintptr_t>(stock)).has_value()) << stock;
  }
  // Only a null instance with the stock icon or arrow id yields a handle; any other instance or
  // resource id returns null.
  EXPECT_EQ(LoadIconA(reinterpret_cast<HINSTANCE>(0x400000), IDI_APPLICATION), nullptr)
      << "only the system's stock icon is known";
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)), nullptr) << "only the arrow is known";
}

}  // namespace
