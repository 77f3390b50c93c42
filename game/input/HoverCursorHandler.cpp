/*
 * Works out a cursor index from one request without starting any use. Choose clears m_cursor, lets
 * Run pick the case, and returns what that case left there. Over a part the candidates are tried
 * in order of priority, the vision cursor first, and a candidate without a usable list entry
 * yields -1 so that the next can be tried.
 */
#include "game/input/HoverCursorHandler.h"

#include "ai/skeleton/SkeletonBaseAI.h"
#include "game/Orvane.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

namespace
{
// Cursor properties hold an entry of the game cursor list; entry 0 ("!None")
// names no cursor.
int CursorOrDefault(int index)
{
  // Entry 3 stays 3, while 0 or a negative index becomes -1, which the callers test as "nothing
  // chosen".
  return index > 0 ? index : -1;
}
} // namespace

int CHoverCursorHandler::Choose(COrvane& game, const SOrderRequest& request, bool mapLoaded)
{
  // Needed on each call: several paths, such as OnNeither when no map is loaded, write nothing,
  // and the cursor of the previous step would stay.
  m_cursor = -1;
  Run(game, request, mapLoaded);
  return m_cursor;
}

void CHoverCursorHandler::OnPartAndItem(COrvane& game, const SOrderRequest& request)
{
  if (ChooseVision(game, request, m_cursor)) {
    return;
  }
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(request.item);
  if (ChooseReachCursor(game, request, definition, m_cursor)) {
    return;
  }
  // Unlike ChooseProcess, this does not fall back to the item's own process. That leaves room for
  // the item's entity hovering cursor below.
  const CProcess* offered =
      definition != nullptr ? FindProcessForPart(request.part, definition->GetProcess().GetProcessType()) : nullptr;
  m_cursor = ProcessCursor(game, offered != nullptr ? offered : FindUseProcess(request.part), request.player);
  // Also reached when a process was found but names no cursor, or when the player has no members
  // selected.
  if (m_cursor < 0 && definition != nullptr && dynamic_cast<const CEntityBase*>(request.part) != nullptr) {
    m_cursor = CursorOrDefault(definition->GetEntityHoveringCursor());
  }
}

void CHoverCursorHandler::OnPartOnly(COrvane& game, const SOrderRequest& request)
{
  if (!ChooseVision(game, request, m_cursor)) {
    m_cursor = ProcessCursor(game, FindUseProcess(request.part), request.player);
  }
}

void CHoverCursorHandler::OnItemOnly(COrvane& game, const SOrderRequest& request)
{
  // A click on the ground runs the item's own use, unless it waits for a
  // part under the cursor.
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(request.item);
  // In vision state 1 the ground shows no item cursor, even if the item could be used there.
  if (definition == nullptr || definition->OnlyExecutesIfHovering() ||
      game.GetOrvaneSaveData().GetAlertsAndVision().GetVisionState(request.player) == 1) {
    return;
  }
  m_cursor = ProcessCursor(game, &definition->GetProcess(), request.player);
}

// Writes cursor only when it returns true, so on false the caller goes on with its own choice.
bool CHoverCursorHandler::ChooseReachCursor(COrvane& game, const SOrderRequest& request,
                                            const COrvaneInventoryItemDefinition* definition, int& cursor)
{
  if (definition == nullptr) {
    return false;
  }
  bool obscured = false;
  bool unreachable = false;
  const bool reached = game.GetRoles().GetItemUse().UseItemFromSelected(request.part, request.point, request.item,
                                                                        obscured, request.player, unreachable);
  // An item that names no such cursor shows what a click would do instead.
  const int chosen = !reached   ? CursorOrDefault(definition->GetOutOfRangeCursor())
                     : obscured ? CursorOrDefault(definition->GetObscuredCursor())
                                : -1;
  // With an out-of-range entry of 5 and no carrier reaching the part, 5 is chosen. If the part is
  // reached but obscured and the obscured entry is 0, chosen is -1 and the process cursor gets its
  // turn.
  if (chosen < 0) {
    return false;
  }
  cursor = chosen;
  return true;
}

// Reads request.part without a null check, so it may be called only from the cases that have a
// part.
bool CHoverCursorHandler::ChooseVision(COrvane& game, const SOrderRequest& request, int& cursor)
{
  // Without a "Vision Cursor" in the list the test has no effect.
  if (game.GetRoles().GetPreload().GetVisionCursorIndex() <= 0 ||
      game.GetOrvaneSaveData().GetAlertsAndVision().GetVisionState(request.player) != 1 ||
      request.part->FindAI(CSkeletonBaseAI::GetStaticClassInfo(), false) == nullptr) {
    return false;
  }
  cursor = game.GetRoles().GetPreload().GetVisionCursorIndex();
  return true;
}

int CHoverCursorHandler::ProcessCursor(COrvane& game, const CProcess* process, int player)
{
  if (process == nullptr || game.GetOrvaneSaveData().GetSelections().GetSelectedCount(player) == 0) {
    return -1;
  }
  // Both requirements must hold. With a process cursor of 4 and a can't-use cursor of 7, a
  // selection lacking either item gives 7; were that entry 0, the result would be -1.
  const bool usable =
      game.GetRoles().GetItemUse().SelectedHaveItemSelected(process->GetRequiredSelectedItem(nullptr), player) &&
      game.GetRoles().GetItemUse().SelectedHoldItem(process->GetRequiredInventoryItem(nullptr), player);
  return CursorOrDefault(usable ? process->GetProcessCursor() : process->GetCantUseCursor());
}
