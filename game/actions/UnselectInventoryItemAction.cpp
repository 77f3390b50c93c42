/*
 * Takes the current item out of a character's hands when it matches a configured definition.
 * Execute first runs its checks and returns false with nothing changed if one fails; only then
 * does it clear the inventory's current index. Telling the selecting player comes last and has no
 * effect on the result.
 */
#include "game/actions/UnselectInventoryItemAction.h"

#include "entities/EntityCharacter.h"
#include "game/Orvane.h"
#include "game/messages/RefreshInventoryBarMessage.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kernel/GameContext.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/CurrentTeam.h"
#include "net/NetPacket.h"
#include "scripting/actions/logic/GameEnumProperty.h"
#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

IMPLEMENT_PERSISTENT(CUnselectInventoryItemAction, 1.0f, COrvaneAction)

void CUnselectInventoryItemAction::DeclareProperties(CPropertyBuilder<CUnselectInventoryItemAction>& p)
{
  GameEnumProperty(p, "Item to Deselect", &CUnselectInventoryItemAction::m_itemToDeselect, &GetInventoryDefinitionList);
}

bool CUnselectInventoryItemAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  CGameContext* game = FindGameContext(layer, character);
  // The configured definition is mapped to its discovered form first, because the held item is
  // compared by exact index below.
  const int definition = CGiveInventoryItemDefinitionAction::GetDiscoveredForm(game, m_itemToDeselect);
  const int current = inventory->GetCurrentIndex();
  // Index -1 stands for no current item, so it must not reach GetItem.
  const CInventoryItem* item = current != -1 ? inventory->GetItem(current) : nullptr;
  if (item == nullptr || item->GetDefinitionIndex() != definition) {
    return false;
  }
  inventory->SetCurrentIndex(-1);
  const COrvaneSaveData* state = FindLiveState(layer, character);
  // Without live state or a selecting player this stays -1 and both notifications are skipped.
  const int player = state != nullptr ? state->FindSelectionGroup(character) : -1;
  if (player != -1) {
    if (COrvane* orvane = GetOrvane()) {
      orvane->GetRoles().GetItemUse().SelectItemForPlayer(-1, player);
    }
    if (CNetPacket* packet = game != nullptr ? game->GetPacketToPlayer(player) : nullptr) {
      CRefreshInventoryBarMessage::GetInstance().Write(*packet, false);
    }
  }
  return true;
}
