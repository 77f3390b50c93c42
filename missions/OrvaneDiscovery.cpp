/*
 * Tracks which item definitions are discovered, which are kept for the next briefing, and which a
 * briefing may offer at the current score. The flags and the kept items belong to the owner: their
 * size changes through its property descriptors, while single elements are read and written
 * directly. Definitions can name a successor, and these chains are followed in two ways:
 * GetDiscoveredItem walks forward to the last discovered form, and CollectItemsToDiscover drops an
 * item when a later form is offered too. Until the flags have been made, no item counts as
 * discovered.
 */
#include "missions/OrvaneDiscovery.h"

#include "core/ObjectFileTable.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "missions/OrvaneMissionProgress.h"
#include "missions/OrvaneSaveData.h"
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

// Decides which of a definition's two score thresholds applies; no game or no session counts as
// not networked.
bool IsNetworkGame()
{
  CLayerGame* game = GetLayerGame();
  const CNetSession* session = game != nullptr ? game->GetNetSession() : nullptr;
  return session != nullptr && session->IsRunning();
}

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
  // The item itself counts as visited, so a chain 3, 5, 3 ends when it is back at 3.
  std::vector<std::uint32_t> visited{item};
  const COrvaneInventoryItemDefinition* definition = GameDefinition(item);
  while (definition != nullptr && definition->GetOverriddenBy() > 0) {
    const auto successor = static_cast<std::uint32_t>(definition->GetOverriddenBy());
    // Tested before the list, because the item is usually in the list itself and a loop would
    // otherwise make it its own successor.
    if (Holds(visited, successor)) {
      return false;
    }
    // Links that are not in the list are passed over: for 5, 6, 7 with only 7 listed, the walk
    // goes through 6 and still answers true.
    if (Holds(items, successor)) {
      return true;
    }
    visited.push_back(successor);
    definition = GameDefinition(successor);
  }
  return false;
}

// The game definition at the index of the item-definition table, loaded on
// demand; none past the table, while it loads, or for another kind.
const COrvaneInventoryItemDefinition* GameDefinitionAt(int index)
{
  CObjectFileTable& definitions = GetInventoryDefinitionTable();
  if (index < 0 || index >= definitions.GetEntryCount() || definitions.IsItemLoading(index)) {
    return nullptr;
  }
  return dynamic_cast<const COrvaneInventoryItemDefinition*>(definitions.GetEntry(index));
}
} // namespace

void COrvaneDiscovery::ResetDiscoveredItems()
{
  auto& flags = SaveDataProperty<CArrayProperty>("Discovered Items");
  CObjectFileTable& definitions = GetInventoryDefinitionTable();
  const int count = definitions.GetEntryCount();
  flags.Resize(PropertyTarget(&m_owner), 0);
  flags.Resize(PropertyTarget(&m_owner), static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto* definition = dynamic_cast<const COrvaneInventoryItemDefinition*>(definitions.GetEntry(i));
    m_discoveredItems[static_cast<std::uint32_t>(i)] = definition != nullptr && definition->StartsDiscovered() ? 1 : 0;
  }
}

bool COrvaneDiscovery::IsItemDiscovered(std::uint32_t definition) const
{
  // The range check comes first, so an index past the flags reads as not discovered.
  return definition < m_discoveredItems.GetCount() && m_discoveredItems[definition] != 0;
}

void COrvaneDiscovery::SetItemDiscovered(int definition, bool discovered)
{
  // Making the full set first keeps the items that start discovered; storing a single flag alone
  // would lose them.
  if (m_discoveredItems.GetCount() == 0) {
    ResetDiscoveredItems();
  }
  if (definition >= 0 && static_cast<std::uint32_t>(definition) < m_discoveredItems.GetCount()) {
    m_discoveredItems[static_cast<std::uint32_t>(definition)] = discovered ? 1 : 0;
  }
}

bool COrvaneDiscovery::GetDiscoveredItem(int definition, int& discovered) const
{
  // Set before any return, so the caller gets the definition itself back even when the answer is
  // false.
  discovered = definition;
  const COrvaneInventoryItemDefinition* current = GameDefinitionAt(definition);
  if (current == nullptr) {
    return true;
  }
  if (!IsItemDiscovered(static_cast<std::uint32_t>(definition))) {
    return false;
  }
  // A chain that comes back to a definition already met ends there.
  std::vector<int> visited{definition};
  int successor = current->GetOverriddenBy();
  // The walk stops at the first undiscovered link. For 4, 9, 12 with 4 and 9 discovered the result
  // is 9; with 4 and 12 discovered but not 9 it stays 4.
  while (successor > 0 && IsItemDiscovered(static_cast<std::uint32_t>(successor)) &&
         std::find(visited.begin(), visited.end(), successor) == visited.end()) {
    discovered = successor;
    visited.push_back(successor);
    current = GameDefinitionAt(successor);
    // A discovered successor that is no game definition is still the result, but has no further
    // link to follow.
    if (current == nullptr) {
      break;
    }
    successor = current->GetOverriddenBy();
  }
  return true;
}

// --- Next briefing ---

int COrvaneDiscovery::AddNextMissionItem(std::uint32_t definition)
{
  for (std::uint32_t i = 0; i < m_nextMissionItems.GetCount(); ++i) {
    if (m_nextMissionItems[i] == definition) {
      return static_cast<int>(i);
    }
  }
  auto& descriptor = SaveDataProperty<CArrayProperty>("Next Mission Items");
  *static_cast<std::uint32_t*>(descriptor.AppendElement(PropertyTarget(&m_owner))) = definition;
  return static_cast<int>(m_nextMissionItems.GetCount()) - 1;
}

void COrvaneDiscovery::ClearNextMissionItems()
{
  SaveDataProperty<CArrayProperty>("Next Mission Items").Resize(PropertyTarget(&m_owner), 0);
}

// Replaces the whole list and keeps duplicates as given, unlike AddNextMissionItem;
// CollectItemsToDiscover filters them out later.
void COrvaneDiscovery::SetNextMissionItems(const std::vector<std::uint32_t>& definitions)
{
  ClearNextMissionItems();
  auto& descriptor = SaveDataProperty<CArrayProperty>("Next Mission Items");
  for (std::uint32_t definition : definitions) {
    *static_cast<std::uint32_t*>(descriptor.AppendElement(PropertyTarget(&m_owner))) = definition;
  }
}

// Adds to the caller's list without clearing it, so items already there are not repeated and take
// part in the pruning at the end.
void COrvaneDiscovery::CollectItemsToDiscover(std::vector<std::uint32_t>& items)
{
  for (std::uint32_t i = 0; i < m_nextMissionItems.GetCount(); ++i) {
    if (!Holds(items, m_nextMissionItems[i])) {
      items.push_back(m_nextMissionItems[i]);
    }
  }
  const bool network = IsNetworkGame();
  const auto count = static_cast<std::uint32_t>(GetInventoryDefinitionTable().GetEntryCount());
  // Starts at 1 because a successor of 0 means none, so entry 0 stands outside the chains.
  for (std::uint32_t c = 1; c < count; ++c) {
    const COrvaneInventoryItemDefinition* definition = GameDefinition(c);
    if (definition == nullptr) {
      continue;
    }
    const int threshold = network ? definition->GetPointsToDiscoverInNetgame() : definition->GetPointsToDiscover();
    // The -1 needs its own test, as it would otherwise lie below any score from 0 up. A threshold
    // of 500 is met at a score of exactly 500.
    if (threshold != -1 && threshold <= m_progress.GetScore() && !IsItemDiscovered(c) && !Holds(items, c)) {
      items.push_back(c);
    }
  }
  // Runs over table indices rather than the list, so erasing does not disturb the loop. With 3, 5
  // and 7 forming a chain and all offered, 3 goes because of 5, then 5 because of 7, and 7 stays.
  // The order of the indices does not matter, since HasSuccessorIn looks along the whole chain.
  for (std::uint32_t i = 1; i < count; ++i) {
    if (Holds(items, i) && HasSuccessorIn(i, items)) {
      SetItemDiscovered(static_cast<int>(i), true);
      items.erase(std::find(items.begin(), items.end(), i));
    }
  }
}
