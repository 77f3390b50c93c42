/*
 * Both cases with a part differ only in how they look up the process and the definition index;
 * UseIfHovering then decides whether it runs.
 */
#include "game/input/ClickOrderHandler.h"

#include "game/Orvane.h"
#include "items/Process.h"

void CClickOrderHandler::OnPartAndItem(COrvane& game, const SOrderRequest& request)
{
  UseIfHovering(game, ChooseProcess(request), ItemDefinition(request), request);
}

void CClickOrderHandler::OnPartOnly(COrvane& game, const SOrderRequest& request)
{
  UseIfHovering(game, FindUseProcess(request.part), -1, request);
}

void CClickOrderHandler::UseIfHovering(COrvane& game, const CProcess* process, int definition,
                                       const SOrderRequest& request)
{
  // Tested before aiming, so a cursor passing over other parts does not disturb the members'
  // targets.
  if (process == nullptr || !process->ExecutesIfHovering()) {
    return;
  }
  AimSelection(game, request);
  game.GetRoles().GetItemUse().UseItemOnTarget(process, definition, request.part, request.point, request.player, false,
                                               false);
}
