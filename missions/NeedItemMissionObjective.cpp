/*
 * Watches deaths and fails the objective once the needed item is no longer in living hands. The
 * manager passes events only to incomplete objectives, so the team is not searched again after the
 * failure. Nothing here completes the objective.
 */
#include "missions/NeedItemMissionObjective.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/LenientEnumProperty.h"

IMPLEMENT_PERSISTENT(CNeedItemMissionObjective, 1.0f, CStandardMissionObjective)

void CNeedItemMissionObjective::DeclareProperties(CPropertyBuilder<CNeedItemMissionObjective>& p)
{
  p.AddDescriptor(new CLenientEnumProperty("Item Needed", CFieldAccess::Of(&CNeedItemMissionObjective::m_itemNeeded),
                                           &GetInventoryDefinitionList, nullptr, 0));
  p.LegacyName("CNeedSkillMissionObjective");
}

void CNeedItemMissionObjective::OnEvent(CLayer* layer, int eventKind, CLayerPart* part)
{
  // The cheap tests come first, so the team is searched only after a death and with an item set.
  if (eventKind == EventSomeoneDied && m_itemNeeded != 0 && !IsItemCarried(layer, part)) {
    SetStatus(layer, StatusFailed, true);
  }
}

bool CNeedItemMissionObjective::IsItemCarried(CLayer* layer, CLayerPart* part) const
{
  CGameContext* game = FindGameContext(layer, part);
  const auto* state = GameStateOf(game);
  if (state == nullptr) {
    return false;
  }
  for (CLayerPart* member : state->GetCurrentTeam()) {
    const auto* living = dynamic_cast<const CEntityDestructable*>(member);
    CInventory* inventory = member != nullptr ? member->GetInventory() : nullptr;
    // Hit points are tested because a dead member may still be listed in the team, and what that
    // member carries must not count.
    if (living != nullptr && living->GetHitPoints() > 0.0f && inventory != nullptr &&
        inventory->FindIndexByDefinition(m_itemNeeded) >= 0) {
      return true;
    }
  }
  return false;
}
