// Handle values for the objects of the subset and the tables that own them.
//
// A handle packs a slot index, the kind of object and the slot's generation
// into one number. Looking a handle up checks all three, so a stale, deleted
// or made-up handle is recognised as such and never dereferenced.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace core {

enum class HandleKind : std::uint32_t { Region = 1, Brush = 2, DeviceContext = 3, Window = 4 };

struct HandleParts {
  std::uint32_t index;
  HandleKind kind;
  std::uint32_t generation;
};

inline constexpr unsigned HANDLE_INDEX_BITS = 16;
inline constexpr unsigned HANDLE_KIND_BITS = 4;
// What is left of a pointer-sized number, capped at 32 bits; the top bit
// stays clear so that handles never look negative when widened.
inline constexpr unsigned HANDLE_GENERATION_BITS = sizeof(std::uintptr_t) * 8 - HANDLE_INDEX_BITS -
                                                               HANDLE_KIND_BITS - 1 >
                                                           32
                                                       ? 32
                                                       : sizeof(std::uintptr_t) * 8 - HANDLE_INDEX_BITS
                                                             - HANDLE_KIND_BITS - 1;
inline constexpr std::uint32_t HANDLE_MAX_SLOTS = 1u << HANDLE_INDEX_BITS;
inline constexpr std::uint64_t HANDLE_GENERATION_LIMIT = std::uint64_t{1} << HANDLE_GENERATION_BITS;

// Generations run from 1 upwards, so no valid handle is ever zero.
std::uintptr_t EncodeHandle(const HandleParts& parts);
std::optional<HandleParts> DecodeHandle(std::uintptr_t value);
// The generation a slot gets after one of its objects is removed.
std::uint32_t NextGeneration(std::uint32_t generation);

// Owns objects of one kind. Objects live on the heap, so a pointer to one
// stays valid while other objects are added; it dies with Remove.
template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  // Returns 0 when the table is full; the object is then dropped.
  std::uintptr_t Add(std::unique_ptr<T> object) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
      // Oldest free slot first: reuse is spread over all slots, so a slot's
      // generation wraps as late as possible.
      index = free_.front();
      free_.pop_front();
    } else if (slots_.size() < HANDLE_MAX_SLOTS) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    } else {
      return 0;
    }
    slots_[index].object = std::move(object);
    return EncodeHandle({index, kind_, slots_[index].generation});
  }

  T* Find(std::uintptr_t handle) const {
    const Slot* slot = SlotOf(handle);
    return slot != nullptr ? slot->object.get() : nullptr;
  }

  // Hands the object back to the caller; null for a handle that is not live.
  std::unique_ptr<T> Remove(std::uintptr_t handle) {
    Slot* slot = SlotOf(handle);
    if (slot == nullptr) {
      return nullptr;
    }
    std::unique_ptr<T> object = std::move(slot->object);
    slot->generation = NextGeneration(slot->generation);
    free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
    return object;
  }

  std::vector<std::uintptr_t> LiveHandles() const {
    std::vector<std::uintptr_t> handles;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].object) {
        handles.push_back(EncodeHandle({i, kind_, slots_[i].generation}));
      }
    }
    return handles;
  }

  std::size_t LiveCount() const {
    std::size_t count = 0;
    for (const Slot& slot : slots_) {
      count += slot.object ? 1 : 0;
    }
    return count;
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<T> object;
  };

  Slot* SlotOf(std::uintptr_t handle) const {
    const std::optional<HandleParts> parts = DecodeHandle(handle);
    if (!parts || parts->kind != kind_ || parts->index >= slots_.size()) {
      return nullptr;
    }
    Slot& slot = const_cast<Slot&>(slots_[parts->index]);
    if (!slot.object || slot.generation != parts->generation) {
      return nullptr;
    }
    return &slot;
  }

  HandleKind kind_;
  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_;
};

}  // namespace core
