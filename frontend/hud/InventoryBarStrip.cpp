/*
 * Passes the strip's events on: a choice goes to the bar, the in-game commands and the mission's
 * markers, a hover to the bar's title and the markers. OnSelectItem also runs OnHoverItem, so a
 * chosen item is named in the title at once.
 */
#include "frontend/hud/InventoryBarStrip.h"

#include "core/LocalizedTextTable.h"
#include "core/PersistentCast.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/InventoryBar.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"

CInventoryBarStrip::CInventoryBarStrip(CInventoryBar* bar, const char* name) : CInventoryWindow(bar, name), m_bar(bar)
{
}

void CInventoryBarStrip::OnSelectItem(int definition)
{
  const bool chosen = definition != -1;
  m_bar->SetItemChosen(chosen);
  if (!chosen) {
    ClearGroupSelection();
  }
  CInGameCommands* commands = GetInGameCommands();
  if (commands != nullptr && !m_bar->IsRefreshing()) {
    commands->SendSelectItem(chosen ? GetSelectedItem() : -1);
  }
  // Unlike the report above, this also happens during a refresh, so losing the choice closes the
  // info popup either way.
  if (commands != nullptr && !chosen) {
    commands->CloseInfoPopup();
  }
  OnHoverItem(definition);
  if (COrvaneSaveData* state = FindMissionState(nullptr, nullptr)) {
    state->GetMarkers().SetHighlightItemClass(definition);
  }
}

void CInventoryBarStrip::OnHoverItem(int definition)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  const auto* item = definition >= 0 && definition < table.GetEntryCount()
                         ? PersistentCast<CInventoryItemDefinition>(table.GetEntry(definition))
                         : nullptr;
  // An index without an item passes null, and the title falls back to the chosen item's name.
  m_bar->SetHoverName(item != nullptr ? Translate(item->GetPrintableItemName()) : nullptr);
  if (COrvaneSaveData* state = FindMissionState(nullptr, nullptr)) {
    state->GetMarkers().SetHighlightItem(definition);
  }
}
