/*
 * Turns a click into at most one UseItemOnTarget call, in whichever of the three cases
 * COrderHandler::Run picks. Where an item is chosen, the selection is aimed first and the use
 * started after it, so the members already have their point and target. Nothing is kept between
 * clicks.
 */
#include "game/input/ActionButtonOrderHandler.h"

#include "game/Orvane.h"
#include "items/Process.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

void CActionButtonOrderHandler::OnPartAndItem(COrvane& game, const SOrderRequest& request)
{
  // Null only when the part offers no fitting process and the item has no definition to fall back
  // on. Returning before AimSelection leaves the members' targets as they were.
  const CProcess* process = ChooseProcess(request);
  if (process == nullptr) {
    return;
  }
  AimSelection(game, request);
  game.GetRoles().GetItemUse().UseItemOnTarget(process, ItemDefinition(request), request.part, request.point,
                                               request.player, request.doubleClick, false);
}

void CActionButtonOrderHandler::OnPartOnly(COrvane& game, const SOrderRequest& request)
{
  if (const CProcess* use = FindUseProcess(request.part)) {
    game.GetRoles().GetItemUse().UseItemOnTarget(use, -1, request.part, request.point, request.player,
                                                 request.doubleClick, false);
  }
}

void CActionButtonOrderHandler::OnItemOnly(COrvane& game, const SOrderRequest& request)
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(request.item);
  if (definition == nullptr || definition->OnlyExecutesIfHovering()) {
    return;
  }
  // Run comes here only with a null part, so this sets the point and clears each selected member's
  // current target.
  AimSelection(game, request);
  game.GetRoles().GetItemUse().UseItemOnTarget(&definition->GetProcess(), ItemDefinition(request), nullptr,
                                               request.point, request.player, request.doubleClick, false);
}
