#pragma once
// CHeldItemDelays: the reuse delays of an inventory's items, packed in one
// array in item order, so that a step counts them down without reaching each
// item's heap object. While an item is linked here its delay lives here (the
// item reads and writes it through its link, its stored form included); an
// item that leaves is unlinked and takes its delay back. The item list itself
// stays the inventory's: the list may change behind the inventory's back
// (loading, copying), so each step checks the links before it trusts them.

#include "core/ObjectProperties.h"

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
  // Counts every delay down when each slot holds the list's item and every
  // item only counts its delay down in its step; false (nothing counted) when
  // not, and the items' own steps must run.
  bool CountDownAll(const TArray<TObjectPtr<CInventoryItem>>& items, float step);
  // The delay of the linked item at the slot.
  float& DelayAt(std::int32_t slot) { return m_delays[static_cast<std::size_t>(slot)]; }
  float DelayAt(std::int32_t slot) const { return m_delays[static_cast<std::size_t>(slot)]; }
  CInventoryItem* ItemAt(std::uint32_t slot) const { return m_items[slot]; }
  // The item at the slot goes: its slot is left empty (the next step relinks).
  void Forget(std::int32_t slot) { m_items[static_cast<std::size_t>(slot)] = nullptr; }

private:
  void UnlinkAll();

  std::vector<float> m_delays;
  std::vector<CInventoryItem*> m_items;
  // Whether every linked item's step is the plain countdown, so the step may
  // count the packed delays down in one pass.
  bool m_allCountDownOnly = false;
};
