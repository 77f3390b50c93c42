/*
 * Takes AIs off parts by marking them: Execute has the targets visited with the set delay, and
 * ApplyToTarget finds and marks one AI on each.
 */
#include "scripting/actions/parts/RemoveAIAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/AIBase.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CRemoveAIAction, 1.0f, CAction)

void CRemoveAIAction::DeclareProperties(CPropertyBuilder<CRemoveAIAction>& p)
{
  TargetNameProperty(p, "Target Name", &CRemoveAIAction::m_targetName, "");
  p.ClassInfo("AI", &CRemoveAIAction::m_aiClass, CLayerPartAI::GetStaticClassInfo());
  p.Float("Delay Between Removes", &CRemoveAIAction::m_delayBetweenRemoves, 0.0f, 1, 0.0f, 100000000.0f, 0.1f)
      .Unit("Seconds");
}

bool CRemoveAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, m_delayBetweenRemoves,
                        nullptr);
}

bool CRemoveAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // A missing target or an unset class is a success that does nothing, so the answer does not show
  // whether an AI was removed.
  if (target == nullptr || m_aiClass == nullptr) {
    return true;
  }
  // FindAI passes over AIs already marked, so each run takes the next one.
  if (CAIBase* ai = target->FindAI(m_aiClass, false)) {
    // Marking instead of deleting keeps the AI object alive for now, which matters when the marked
    // AI is the one whose call led here.
    target->MarkAIDone(ai);
  }
  return true;
}
