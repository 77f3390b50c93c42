/*
 * Execute hands the "Who to modify" text to ApplyToTargets together with this action, and
 * ApplyToTarget then sets or clears the visible flag on one part.
 */
#include "scripting/actions/parts/MakeVisibleAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CMakeVisibleAction, 2.0f, COrvaneAction)

void CMakeVisibleAction::DeclareProperties(CPropertyBuilder<CMakeVisibleAction>& p)
{
  TargetNameProperty(p, "Who to modify", &CMakeVisibleAction::m_whoToModify, "$Instigator");
  p.Byte("Make Visible", &CMakeVisibleAction::m_makeVisible, 1);
}

bool CMakeVisibleAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToModify.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CMakeVisibleAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // Any nonzero byte shows the part; only 0 hides it.
  if (m_makeVisible != 0) {
    target->SetFlags(LayerPartVisible);
  } else {
    target->ClearFlags(LayerPartVisible);
  }
  // False also after a change, so the answer cannot tell a script whether a part was altered.
  return false;
}
