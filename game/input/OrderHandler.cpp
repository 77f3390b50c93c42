/*
 * Sorts a request into one of four virtual operations and gives the derived handlers shared
 * helpers for choosing a process and aiming the selection. Run settles which part counts before it
 * dispatches, so the handlers can rely on the part and item being set or null as their case says.
 * The helpers are static and work from the request and the game state alone.
 */
#include "game/input/OrderHandler.h"

#include "entities/EntityCharacter.h"
#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

// The request is taken by value because the part may be cleared below; the caller's copy keeps its
// part.
void COrderHandler::Run(COrvane& game, SOrderRequest request, bool mapLoaded)
{
  if (!mapLoaded) {
    OnNeither(game, request);
    return;
  }
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(request.item);
  if (request.item != nullptr && definition != nullptr && !definition->CanTargetPlayers() &&
      dynamic_cast<CEntityOrvaneTeamMember*>(request.part) != nullptr) {
    // With the item still set, the request now goes to OnItemOnly, as if the member were bare
    // ground.
    request.part = nullptr;
  }
  if (request.part != nullptr && request.item != nullptr) {
    OnPartAndItem(game, request);
  } else if (request.part != nullptr) {
    OnPartOnly(game, request);
  } else if (request.item != nullptr) {
    OnItemOnly(game, request);
  } else {
    OnNeither(game, request);
  }
}

const CProcess* COrderHandler::ChooseProcess(const SOrderRequest& request)
{
  // The definition may be null even when an item is chosen, so each use of it is guarded.
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(request.item);
  if (definition != nullptr) {
    if (const CProcess* offered = FindProcessForPart(request.part, definition->GetProcess().GetProcessType())) {
      return offered;
    }
  }
  if (const CProcess* use = FindUseProcess(request.part)) {
    return use;
  }
  // Reached when the part offers neither process, or when there is no part.
  return definition != nullptr ? &definition->GetProcess() : nullptr;
}

const CProcess* COrderHandler::FindUseProcess(const CLayerPart* part)
{
  return FindProcessForPartByName(part, "Use");
}

void COrderHandler::AimSelection(COrvane& game, const SOrderRequest& request)
{
  CLayerPart* part = request.part;
  // Scenery without hit points still supplies the point, but the members' current target is
  // cleared rather than left on an earlier one.
  const bool targetable = part != nullptr && (dynamic_cast<CEntityCharacter*>(part) != nullptr ||
                                              (part->GetFlags() & LayerPartHasHitPoints) != 0);
  const COrvaneSaveData& state = game.GetOrvaneSaveData();
  for (int i = 0; i < state.GetSelections().GetSelectedCount(request.player); ++i) {
    // A selection slot may yield null; it is skipped and the remaining members are still aimed.
    if (CLayerPart* member = state.GetSelections().GetSelected(i, request.player)) {
      member->SetTargetingPoint(request.point);
      member->SetCurrentTarget(targetable ? part : nullptr);
    }
  }
}

int COrderHandler::ItemDefinition(const SOrderRequest& request)
{
  return request.item != nullptr ? request.item->GetDefinitionIndex() : -1;
}
