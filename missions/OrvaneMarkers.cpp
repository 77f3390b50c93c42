/*
 * Hands out marker entities from a pool by handle, takes a part's markers off a layer or puts them
 * on one, and decides which parts want a weapon marker. The handles of a part's markers are kept
 * in the live state's selections and orders, from where MarkersOf gathers them for the layer
 * changes. Two highlight slots, one for an item and one for an item class, steer
 * WantsWeaponMarker, and the item slot takes precedence.
 */
#include "missions/OrvaneMarkers.h"

#include "entities/EntityAnimatedClient.h"
#include "entities/TemporaryEntityManager.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

namespace
{
int FindModelOrFatal(const char* name)
{
  return GetModelTable().FindOrFatal(name);
}

// Gives null at the first missing link: no part, no inventory or no current item.
const CInventoryItemDefinition* CurrentDefinitionOf(CLayerPart* part)
{
  const CInventory* inventory = part != nullptr ? part->GetInventory() : nullptr;
  const CInventoryItem* item = inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
  return item != nullptr ? item->GetDefinition() : nullptr;
}

const CInventoryItemDefinition* LoadedDefinitionAt(int definition)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (definition < 0 || table.GetEntryCount() == 0) {
    return nullptr;
  }
  // An index past the end reads as entry 0, while a negative one gives null above: in a table of
  // ten, 10 becomes 0 but -1 means none.
  if (definition >= table.GetEntryCount()) {
    definition = 0;
  }
  if (table.IsItemLoading(definition)) {
    return nullptr;
  }
  return dynamic_cast<const CInventoryItemDefinition*>(table.GetEntry(definition));
}
} // namespace

void COrvaneMarkers::LoadInterfaceSequences()
{
  m_groundPositionModel = FindModelOrFatal("Interface/Ground Position");
  m_selectionModel = FindModelOrFatal("Interface/Selection");
  m_selectionWeaponModel = FindModelOrFatal("Interface/Selection Weapon");
  m_badPositionModel = FindModelOrFatal("Interface/Bad Position Marker");
  // The other player's selections are drawn from this model; loading it now
  // keeps the first one from stalling play. A missing model of the five ends
  // the program.
  GetModelTable().GetEntry(FindModelOrFatal("Interface/Remote Player Selection"));
}

int COrvaneMarkers::Acquire(int model, const SFloatPair& point, CLayerPart* part, const char* sequence, bool share,
                            int player)
{
  // Model index 0 or below stands for no model, so no pool entry is used up.
  if (model <= 0) {
    return CTemporaryEntityManager::kNoEntry;
  }
  const int handle = m_pool.Acquire(model, CEntityAnimatedClient::GetStaticClassInfo(), point, part, sequence, share);
  // Only an animated client entity can carry the owning player; for anything else the handle is
  // returned without one.
  if (auto* marker = dynamic_cast<CEntityAnimatedClient*>(m_pool.GetEntity(handle))) {
    marker->SetOwnerPlayer(player);
  }
  m_pool.SetPosition(handle, point);
  return handle;
}

void COrvaneMarkers::Release(int handle)
{
  if (handle >= 0 && handle < m_pool.GetCount()) {
    m_pool.Release(handle);
  }
}

std::vector<int> COrvaneMarkers::MarkersOf(const CLayerPart* part) const
{
  std::vector<int> markers;
  const COrvaneSelections& selections = m_state.GetSelections();
  // Both selection markers are stored per player, so the player whose selection holds the part is
  // looked up first.
  const int player = selections.FindSelectionGroup(part);
  markers.push_back(selections.GetSelectionMarker(part, player));
  markers.push_back(selections.GetSelectionWeaponMarker(part, player));
  markers.push_back(m_state.GetOrders().GetMoveMarker(part));
  return markers;
}

// The markers leave the layer but are not released, so their handles stay valid and
// AddMarkersToLayer can put the same ones on another layer.
void COrvaneMarkers::RemoveMarkersFromLayer(CLayerPart* part, CLayer* /*layer*/)
{
  for (int marker : MarkersOf(part)) {
    m_pool.RemoveFromLayer(marker);
  }
}

void COrvaneMarkers::AddMarkersToLayer(CLayerPart* part, CLayer* layer)
{
  for (int marker : MarkersOf(part)) {
    m_pool.AddToLayer(marker, layer);
  }
}

void COrvaneMarkers::SetHighlightItem(int definition)
{
  // A negative index clears the slot, since it yields null; so does an entry that is still
  // loading.
  m_highlightDefinitions[0] = LoadedDefinitionAt(definition);
}

void COrvaneMarkers::SetHighlightItemClass(int definition)
{
  m_highlightDefinitions[1] = LoadedDefinitionAt(definition);
}

const CInventoryItemDefinition* COrvaneMarkers::GetHighlightDefinition(int which) const
{
  return which == 0 || which == 1 ? m_highlightDefinitions[which] : nullptr;
}

void COrvaneMarkers::SetHighlightDefinition(int which, const CInventoryItemDefinition* definition)
{
  if (which == 0 || which == 1) {
    m_highlightDefinitions[which] = definition;
  }
}

bool COrvaneMarkers::WantsWeaponMarker(CLayerPart* part) const
{
  // A highlighted item decides alone: the part needs it anywhere in its inventory, and the class
  // slot is not consulted even when the item is absent.
  if (const CInventoryItemDefinition* item = m_highlightDefinitions[0]) {
    const CInventory* inventory = part->GetInventory();
    return inventory != nullptr && inventory->IndexOfDefinitionObject(item) >= 0;
  }
  // The class slot looks only at the part's current item. The null test is needed because a part
  // without a current item also yields null and would match an empty slot.
  return m_highlightDefinitions[1] != nullptr && CurrentDefinitionOf(part) == m_highlightDefinitions[1];
}
