#include "items/orvane/OrvaneRemoteMineInventoryItem.h"

#include "core/EngineState.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

IMPLEMENT_PERSISTENT(COrvaneRemoteMineInventoryItem, 1.0f, COrvaneProjectileWeaponInventoryItem)

namespace
{
// Shared by every mine of the program.
std::int32_t g_mineCount = 0;
float g_recountTimer = 0.0f;

const bool kMineCountReset = AddEngineStateReset([] {
  g_mineCount = 0;
  g_recountTimer = 0.0f;
});

// A game holds a handful of layers; a layer taken out leaves an empty slot,
// so the walk does not stop at the first one.
constexpr int kMostLayers = 256;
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
  if (game == nullptr) {
    return 0;
  }
  std::int32_t count = 0;
  CObjectPointerList found;
  for (int index = 0; index < kMostLayers; ++index) {
    CLayer* layer = game->GetLayerAt(index);
    if (CSortList2D* grid = layer != nullptr ? layer->GetGrid() : nullptr) {
      grid->FindByName(found, name, LayerPartActive | LayerPartVisible, 0, 0);
      count += static_cast<std::int32_t>(found.GetCount());
    }
  }
  return count;
}
