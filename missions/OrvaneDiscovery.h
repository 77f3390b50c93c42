#pragma once
// COrvaneDiscovery: the item kinds discovered so far, as a role of the live
// state: one flag per entry of the item-definition table, the items kept for
// the next briefing, and the items a briefing offers once the score reaches
// their thresholds. The flags and the kept items are properties of the live
// state (COrvaneSaveData holds those fields, in the order written); this role
// is what reads and changes them.

#include "core/ObjectProperties.h"
#include "items/ItemDiscovery.h"

#include <cstdint>
#include <vector>

class COrvaneMissionProgress;
class CPersistentObject;

class COrvaneDiscovery final : public CItemDiscovery
{
public:
  // The live state, through whose properties the lists grow, its saved
  // flags and kept items, and where the score is read.
  COrvaneDiscovery(CPersistentObject& owner, TArray<std::uint8_t>& discoveredItems,
                   TArray<std::uint32_t>& nextMissionItems, const COrvaneMissionProgress& progress)
      : m_owner(owner), m_discoveredItems(discoveredItems), m_nextMissionItems(nextMissionItems), m_progress(progress)
  {
  }
  COrvaneDiscovery(const COrvaneDiscovery&) = delete;
  COrvaneDiscovery& operator=(const COrvaneDiscovery&) = delete;
  ~COrvaneDiscovery() = default;

  // One flag per entry of the item-definition table: the definition's
  // "Discovery/Starts Discovered" when it loads as the game's definition, 0
  // otherwise.
  void ResetDiscoveredItems();
  std::uint32_t GetDiscoveredFlagCount() const { return m_discoveredItems.GetCount(); }
  bool IsItemDiscovered(std::uint32_t definition) const;
  // Stores the flag, the flags made afresh first when there are none; an
  // index past them changes nothing.
  void SetItemDiscovered(int definition, bool discovered);
  std::uint32_t GetNextMissionItemCount() const { return m_nextMissionItems.GetCount(); }
  std::uint32_t GetNextMissionItem(std::uint32_t index) const { return m_nextMissionItems[index]; }
  // The item's position in "Next Mission Items", appended when absent.
  int AddNextMissionItem(std::uint32_t definition);
  void ClearNextMissionItems();
  void SetNextMissionItems(const std::vector<std::uint32_t>& definitions);
  // The items a briefing offers for discovery: those kept for the next
  // briefing, then those whose score threshold (-1 never) the score reaches
  // and that are not discovered; of a chain of replacements only the most
  // advanced offered form stays, the others are discovered silently.
  void CollectItemsToDiscover(std::vector<std::uint32_t>& items);
  // The discovered form of the item definition: false when it is a game
  // definition not yet discovered; else the last discovered definition along
  // its "Overridden By" chain, which stops at a definition met before. Any
  // other definition (another kind, one that does not load) is its own form.
  bool GetDiscoveredItem(int definition, int& discovered) const override;

private:
  CPersistentObject& m_owner;
  TArray<std::uint8_t>& m_discoveredItems;
  TArray<std::uint32_t>& m_nextMissionItems;
  const COrvaneMissionProgress& m_progress;
};
