/*
 * Execute passes the switch name and the CEntityAnimated class to ApplyToTargets, and
 * ApplyToTarget handles a single part by handing it to FlipSwitch.
 */
#include "scripting/actions/doors/FlipSwitchAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/doors/SwitchFlipping.h"

IMPLEMENT_PERSISTENT(CFlipSwitchAction, 1.0f, CAction)

void CFlipSwitchAction::DeclareProperties(CPropertyBuilder<CFlipSwitchAction>& p)
{
  TargetNameProperty(p, "Switch Name", &CFlipSwitchAction::m_switchName, "");
}

bool CFlipSwitchAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_switchName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CFlipSwitchAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The part goes on without a cast or state check of its own; the answer of FlipSwitch is the
  // result for this target.
  return FlipSwitch(target);
}
