// The live game state's missions and item discovery: the current mission
// chosen by its file, the items kept for the next briefing and the items a
// briefing offers for discovery.

#include "missions/OrvaneSaveData.h"

#include "core/ObjectFileTable.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "missions/MissionDescriptionTable.h"
#include "net/NetSession.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
bool Holds(const std::vector<std::uint32_t>& items, std::uint32_t item)
{
  return std::find(items.begin(), items.end(), item) != items.end();
}

bool IsNetworkGame()
{
  // No game layer, no session, or a session that is not running all count as a local game.
  CLayerGame* game = GetLayerGame();
  const CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
  return session != nullptr && session->IsRunning();
}

// Null stands for an index past the table, an entry still loading or a definition of another
// class. Callers then follow no chain and offer no item.
const COrvaneInventoryItemDefinition* GameDefinition(std::uint32_t index)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  const int entry = static_cast<int>(index);
  if (entry >= table.GetEntryCount() || table.IsItemLoading(entry)) {
    return nullptr;
  }
  return dynamic_cast<const COrvaneInventoryItemDefinition*>(table.GetEntry(entry));
}

// Whether a definition further along the item's chain of replacements is in
// the list; a chain that comes back on itself ends where it does.
bool HasSuccessorIn(std::uint32_t item, const std::vector<std::uint32_t>& items)
{
  // Listing the item itself as visited ends a loop: with 3 replaced by 5 and 5 by 3, and 5 not in
  // the list, the walk reaches 5, meets 3 again and returns false.
  std::vector<std::uint32_t> visited{item};
  const COrvaneInventoryItemDefinition* definition = GameDefinition(item);
  while (definition != nullptr && definition->GetOverriddenBy() > 0) {
    const auto successor = static_cast<std::uint32_t>(definition->GetOverriddenBy());
    if (Holds(visited, successor)) {
      return false;
    }
    // Tested before the successor's own definition is fetched, so a listed successor counts even
    // while it is still loading.
    if (Holds(items, successor)) {
      return true;
    }
    visited.push_back(successor);
    definition = GameDefinition(successor);
  }
  return false;
}
} // namespace

// --- Discovery ---

int COrvaneSaveData::AddNextMissionItem(std::uint32_t definition)
{
  // An item already kept gives back its position instead of a second entry: with 4 and 7 kept,
  // adding 7 returns 1 and adding 9 returns 2.
  for (std::uint32_t i = 0; i < m_nextMissionItems.GetCount(); ++i) {
    if (m_nextMissionItems[i] == definition) {
      return static_cast<int>(i);
    }
  }
  auto& descriptor = *static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Next Mission Items"));
  *static_cast<std::uint32_t*>(descriptor.AppendElement(PropertyTarget(this))) = definition;
  return static_cast<int>(m_nextMissionItems.GetCount()) - 1;
}

void COrvaneSaveData::ClearNextMissionItems()
{
  static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Next Mission Items"))
      ->Resize(PropertyTarget(this), 0);
}

void COrvaneSaveData::SetNextMissionItems(const std::vector<std::uint32_t>& definitions)
{
  ClearNextMissionItems();
  auto& descriptor = *static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Next Mission Items"));
  // Repeats are not filtered here; CollectItemsToDiscover drops them when it reads the list.
  for (std::uint32_t definition : definitions) {
    *static_cast<std::uint32_t*>(descriptor.AppendElement(PropertyTarget(this))) = definition;
  }
}

void COrvaneSaveData::CollectItemsToDiscover(std::vector<std::uint32_t>& items)
{
  // Kept items come first and need no score. The caller's list is added to, not cleared, so what
  // it already holds also takes part in the later passes.
  for (std::uint32_t i = 0; i < m_nextMissionItems.GetCount(); ++i) {
    if (!Holds(items, m_nextMissionItems[i])) {
      items.push_back(m_nextMissionItems[i]);
    }
  }
  const bool network = IsNetworkGame();
  const auto count = static_cast<std::uint32_t>(GetInventoryDefinitionTable().GetEntryCount());
  for (std::uint32_t c = 1; c < count; ++c) {
    const COrvaneInventoryItemDefinition* definition = GameDefinition(c);
    if (definition == nullptr) {
      continue;
    }
    const int threshold = network ? definition->GetPointsToDiscoverInNetgame() : definition->GetPointsToDiscover();
    // A threshold of -1 keeps an item from being offered by score. With a score of 50, thresholds
    // of 0 and 50 pass and 51 does not.
    if (threshold != -1 && threshold <= m_mission.GetScore() && !IsItemDiscovered(c) && !Holds(items, c)) {
      items.push_back(c);
    }
  }
  // An item whose replacement is also offered is marked discovered and dropped, so the score does
  // not offer it again. With 3 replaced by 5 and 5 by 8, all listed, just 8 remains. If 3 and 5
  // replace each other, 3 goes and 5 stays, because 3 has left the list when 5 is tested.
  for (std::uint32_t i = 1; i < count; ++i) {
    if (Holds(items, i) && HasSuccessorIn(i, items)) {
      SetItemDiscovered(static_cast<int>(i), true);
      items.erase(std::find(items.begin(), items.end(), i));
    }
  }
}
