/*
 * Runs scripted actions behind a per-action running flag. The public entry points differ only in
 * the trace name they write before passing the call to RunGuarded, which does the execution.
 */
#include "scripting/Action.h"

#include "core/PropertyBuilder.h"
#include "world/LayerPart.h"

#include <cstdio>

IMPLEMENT_PERSISTENT_ABSTRACT(CAction, 1.0f, CPersistentObject)

void CAction::DeclareProperties(CPropertyBuilder<CAction>&) {}

bool CAction::RunGuarded(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator)
{
  // The flag belongs to the single action, so different actions may nest. If A triggers B and B
  // triggers A, the inner run of A returns false and the outer one carries on.
  if (action == nullptr || action->m_running) {
    return false;
  }
  action->m_running = true;
  const bool result = action->Execute(layer, triggerPart, triggerAI, instigator);
  // The flag is written after Execute returns, so the action must still exist then; without this
  // step it could never run again.
  action->m_running = false;
  return result;
}

bool CAction::Run(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                  CLayerPart* instigator, CPersistentObject* /*owner*/, const void* /*ownerField*/)
{
  // A running action keeps its name, so a refused nested call does not overwrite the outer run's
  // trace name.
  if (action != nullptr && !action->m_running) {
    std::snprintf(action->m_traceName, sizeof action->m_traceName, "%s", "Unknown Action");
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator);
}

bool CAction::RunIndexed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, CPersistentObject* /*owner*/, int index)
{
  if (action != nullptr && !action->m_running) {
    // The list index counts from 0 and the name from 1: index 0 is written as "Action #1".
    std::snprintf(action->m_traceName, sizeof action->m_traceName, "Action #%d", index + 1);
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator);
}

bool CAction::RunForObject(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                           CLayerPart* instigator, CPersistentObject* /*owner*/)
{
  if (action != nullptr && !action->m_running) {
    std::snprintf(action->m_traceName, sizeof action->m_traceName, "%s", "Unknown action");
  }
  return RunGuarded(action, layer, triggerPart, triggerAI, instigator);
}

bool CAction::RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index)
{
  // Without an entity the layer, trigger part and instigator are all null; a trigger never
  // supplies an AI.
  return RunIndexed(this, entity != nullptr ? entity->GetLayer() : nullptr, entity, nullptr, entity, owner, index);
}
