/*
 * Keeps one program-wide number of placed mines, refreshed from the map layers while mines update.
 * Update runs the shared timer down and calls RecountMines, which takes the name to look for from
 * the definition and passes it to CountPlacedMines. SetMineCount writes the same number, so a
 * later local recount replaces what it stored.
 */
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/PartNameIndex.h"
#include "kernel/map/SortList2D.h"

#include <cstring>
#include <string>

IMPLEMENT_PERSISTENT(COrvaneRemoteMineInventoryItem, 1.0f, COrvaneProjectileWeaponInventoryItem)

namespace
{
// Shared by every mine of the program.
std::int32_t g_mineCount = 0;
// Starting at 0 makes the first update with a positive step recount at once.
float g_recountTimer = 0.0f;

// The constant exists so that the reset is registered during static initialisation.
const bool kMineCountReset = AddEngineStateReset([] {
  g_mineCount = 0;
  g_recountTimer = 0.0f;
});
} // namespace

void COrvaneRemoteMineInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneRemoteMineInventoryItem>&) {}

void COrvaneRemoteMineInventoryItem::SetMineCount(std::int32_t count)
{
  g_mineCount = count;
}

std::int32_t COrvaneRemoteMineInventoryItem::GetMineCount()
{
  return g_mineCount;
}

void COrvaneRemoteMineInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  COrvaneProjectileWeaponInventoryItem::Update(owner, inventory, step);
  g_recountTimer -= step;
  if (g_recountTimer >= 0.0f) {
    return;
  }
  // Set rather than added to, so a single step of 5 seconds leads to one recount, not five.
  g_recountTimer = kRecountInterval;
  RecountMines(owner);
}

void COrvaneRemoteMineInventoryItem::RecountMines(CLayerPart* owner) const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  CGameContext* game = owner != nullptr ? FindGameContext(owner->GetLayer(), owner) : nullptr;
  g_mineCount = definition != nullptr ? CountPlacedMines(game, definition->GetPrintableItemName()) : 0;
}

std::int32_t COrvaneRemoteMineInventoryItem::CountPlacedMines(CGameContext* game, const char* name)
{
  // The null tests must stay first, because strlen needs a real name.
  if (game == nullptr || name == nullptr || CompareTrimmedN(name, "", std::strlen(name), 0) == 0) {
    return 0;
  }
  // Counted every second by every mine carrier: the name is folded once and
  // the grids only count, as nothing needs the parts themselves.
  const std::string key = CPartNameIndex::KeyOf(name, std::strlen(name));
  std::int32_t count = 0;
  for (int index = 0; index < game->GetLayerSlotCount(); ++index) {
    CLayer* layer = game->GetLayerAt(index);
    // Slots without a layer and layers without a grid add nothing.
    if (CSortList2D* grid = layer != nullptr ? layer->GetGrid() : nullptr) {
      count += static_cast<std::int32_t>(grid->CountByNameKey(key, LayerPartActive | LayerPartVisible, 0));
    }
  }
  return count;
}
