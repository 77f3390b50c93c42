/*
 * Sets or clears the selectable category bits on one target; the mask comes from the target's game
 * context, not from a constant.
 */
#include "scripting/actions/parts/MakeSelectableAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CMakeSelectableAction, 1.0f, COrvaneTargetedAction)

void CMakeSelectableAction::DeclareProperties(CPropertyBuilder<CMakeSelectableAction>& p)
{
  p.Byte("Is Selectable", &CMakeSelectableAction::m_isSelectable, 1);
}

bool CMakeSelectableAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The target is tested first because the lookup goes through its layer; without a target or a
  // game no flag changes.
  CGameContext* game = target != nullptr ? FindGameContext(target->GetLayer(), target) : nullptr;
  if (game == nullptr) {
    return false;
  }
  const std::uint32_t selectable = game->GetSelectableCategoryMask();
  if (m_isSelectable != 0) {
    target->SetFlags(selectable);
  } else {
    target->ClearFlags(selectable);
  }
  return false;
}
