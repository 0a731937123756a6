// Packing and unpacking of handle values.
#include "winapi/core/handle_table.h"

namespace core {

namespace {

// A handle holds a 16-bit slot index in its low bits, then a 4-bit kind, then the generation. The
// index is masked on encoding so that it cannot spill into the kind. Decoding refuses a generation
// of 0 or one at or above the limit, and any kind outside Region to Window, so 0 and most made-up
// numbers decode to nothing.
constexpr std::uintptr_t INDEX_MASK = (std::uintptr_t{1} << HANDLE_INDEX_BITS) - 1;
constexpr std::uintptr_t KIND_MASK = (std::uintptr_t{1} << HANDLE_KIND_BITS) - 1;
constexpr unsigned KIND_SHIFT = HANDLE_INDEX_BITS;
constexpr unsigned GENERATION_SHIFT = HANDLE_INDEX_BITS + HANDLE_KIND_BITS;

}  // namespace

std::uintptr_t EncodeHandle(const HandleParts& parts) {
  return (static_cast<std::uintptr_t>(parts.generation) << GENERATION_SHIFT) |
         (static_cast<std::uintptr_t>(parts.kind) << KIND_SHIFT) | (parts.index & INDEX_MASK);
}

std::optional<HandleParts> DecodeHandle(std::uintptr_t value) {
  const std::uintptr_t generation = value >> GENERATION_SHIFT;
  if (generation == 0 || generation >= HANDLE_GENERATION_LIMIT) {
    return std::nullopt;
  }
  const auto kind = static_cast<std::uint32_t>((value >> KIND_SHIFT) & KIND_MASK);
  if (kind < static_cast<std::uint32_t>(HandleKind::Region) ||
      kind > static_cast<std::uint32_t>(HandleKind::Window)) {
    return std::nullopt;
  }
  return HandleParts{static_cast<std::uint32_t>(value & INDEX_MASK), static_cast<HandleKind>(kind),
                     static_cast<std::uint32_t>(generation)};
}

std::uint32_t NextGeneration(std::uint32_t generation) {
  const std::uint64_t next = std::uint64_t{generation} + 1;
  // The count wraps to 1 and never to 0, so a reused slot still yields a nonzero handle: the limit
  // minus 1 is followed by 1.
  return next >= HANDLE_GENERATION_LIMIT ? 1 : static_cast<std::uint32_t>(next);
}

}  // namespace core
