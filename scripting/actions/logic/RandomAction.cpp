/*
 * Picks one index into the child list per call and answers with what that child answers.
 */
#include "scripting/actions/logic/RandomAction.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"

IMPLEMENT_PERSISTENT(CRandomAction, 1.0f, CMultipleActionsAction)

void CRandomAction::DeclareProperties(CPropertyBuilder<CRandomAction>&) {}

bool CRandomAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  const std::uint32_t count = GetActionCount();
  // An empty list fails before the draw, so RandomInt is not asked to choose among zero values.
  if (count == 0) {
    return false;
  }
  const std::uint32_t drawn = GetSharedRandom().RandomInt(count);
  return GetAction(drawn) != nullptr && RunAction(drawn, layer, triggerPart, triggerAI, instigator);
}
