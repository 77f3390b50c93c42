#pragma once
// CHeldItemDelays: the reuse delays of an inventory's items, packed in item
// order beside the items' inventory types and the items themselves, so that a
// step counts the delays down and advances the pending focus changes without
// reaching each item's heap object. While an item is linked here its delay
// lives here (the item reads and writes it through its link, its stored form
// included), and so does the timer of an item class that keeps one (the
// game's enhancement time); an item that leaves is unlinked and takes both
// back. The item list itself stays the inventory's: the list may change
// behind the inventory's back (loading, copying), so each step checks the
// links before it trusts them.

#include "core/ObjectProperties.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CInventoryItem;

class CHeldItemDelays
{
public:
  CHeldItemDelays() = default;
  // Hands every linked item its delay back.
  ~CHeldItemDelays();
  CHeldItemDelays(const CHeldItemDelays&) = delete;
  CHeldItemDelays& operator=(const CHeldItemDelays&) = delete;

  // Links the items of the list in its order, unlinking first what was
  // linked here and taking each item from any other holder it was linked to.
  void Relink(const TArray<TObjectPtr<CInventoryItem>>& items);
  // Whether the slot of each index holds the list's item there.
  bool Matches(const TArray<TObjectPtr<CInventoryItem>>& items) const;
  // Counts every delay and timer down when each slot holds the list's item
  // and every item's step is only those countdowns; false (nothing counted)
  // when not, and the items' own steps must run.
  bool CountDownAll(const TArray<TObjectPtr<CInventoryItem>>& items, float step);
  // Reads the linked items' inventory types again (a type kept here, and the
  // count of its items, is the one its item had when it was linked or last
  // read).
  void RefreshTypes();
  // How many linked items are of the inventory type.
  std::uint32_t CountOfType(std::int32_t inventoryType) const
  {
    const auto type = static_cast<std::size_t>(inventoryType);
    return inventoryType >= 0 && type < m_typeCounts.size() ? m_typeCounts[type] : 0;
  }
  std::uint32_t GetCount() const { return m_count; }
  // The delay of the linked item at the slot.
  float& DelayAt(std::int32_t slot) { return Group(slot).delays[Lane(slot)]; }
  float DelayAt(std::int32_t slot) const { return Group(slot).delays[Lane(slot)]; }
  // The timer of the linked item at the slot; only items with a timer ask.
  float& TimerAt(std::int32_t slot) { return m_timers[static_cast<std::size_t>(slot)]; }
  float TimerAt(std::int32_t slot) const { return m_timers[static_cast<std::size_t>(slot)]; }
  CInventoryItem* ItemAt(std::uint32_t slot) const;
  // The inventory type of the linked item at the slot; -1 for none.
  std::int32_t TypeAt(std::uint32_t slot) const { return Group(slot).types[Lane(slot)]; }
  // The item at the slot goes: its slot is left empty (the next step relinks).
  void Forget(std::int32_t slot) { Group(slot).objects[Lane(slot)] = nullptr; }

private:
  static constexpr std::uint32_t kGroupSize = 4;
  // Four slots in one cache line: a step reads one stream of lines, and the
  // four delays of a line count down in one vector operation. The items are
  // kept as the objects the list holds, so that a step compares them with the
  // list as plain bits. Slots past the last item hold no item and a delay of
  // 0, which counts down to 0.
  struct alignas(64) SGroup {
    float delays[kGroupSize] = {};
    std::int32_t types[kGroupSize] = {-1, -1, -1, -1};
    const CPersistentObject* objects[kGroupSize] = {};
  };

  template <class Slot> SGroup& Group(Slot slot) { return m_groups[static_cast<std::uint32_t>(slot) / kGroupSize]; }
  template <class Slot> const SGroup& Group(Slot slot) const
  {
    return m_groups[static_cast<std::uint32_t>(slot) / kGroupSize];
  }
  template <class Slot> static std::uint32_t Lane(Slot slot) { return static_cast<std::uint32_t>(slot) % kGroupSize; }
  void UnlinkAll();

  std::vector<SGroup> m_groups;
  // One per slot when a linked item keeps a timer, else none: a step counts
  // them down only then. A slot without one holds 0, which stays 0.
  std::vector<float> m_timers;
  // How many linked items are of each inventory type, by type.
  std::vector<std::uint32_t> m_typeCounts;
  std::uint32_t m_count = 0;
  // Whether every linked item's step is only its countdowns, so the step may
  // count the packed delays and timers down in one pass.
  bool m_allCountDownOnly = false;
};
