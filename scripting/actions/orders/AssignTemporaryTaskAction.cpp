#include "scripting/actions/orders/AssignTemporaryTaskAction.h"

#include "ai/flow/OverrideTemporaryTaskAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/AIBase.h"
#include "kernel/TargetNameProperty.h"

namespace
{
CAIBase* CloneOf(const TObjectPtr<CAIBase>& ai)
{
  const CAIBase* held = ai.Get();
  return held != nullptr ? dynamic_cast<CAIBase*>(held->Clone()) : nullptr;
}
} // namespace

IMPLEMENT_PERSISTENT(CAssignTemporaryTaskAction, 1.0f, CAction)

void CAssignTemporaryTaskAction::DeclareProperties(CPropertyBuilder<CAssignTemporaryTaskAction>& p)
{
  TargetNameProperty(p, "Target", &CAssignTemporaryTaskAction::m_target, "");
  p.Object("Temporary Task AI", &CAssignTemporaryTaskAction::m_taskAI, CAIBase::GetStaticClassInfo());
}

bool CAssignTemporaryTaskAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                         CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

void CAssignTemporaryTaskAction::SetTemporaryTaskAI(CAIBase* ai)
{
  m_taskAI.Reset(ai);
}

bool CAssignTemporaryTaskAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr || !m_taskAI) {
    return false;
  }
  // The part takes the task AI over.
  new CTemporaryTaskAI(target, CloneOf(m_taskAI));
  return true;
}

IMPLEMENT_PERSISTENT(CAssignOverrideTemporaryTaskAction, 1.0f, CAction)

void CAssignOverrideTemporaryTaskAction::DeclareProperties(CPropertyBuilder<CAssignOverrideTemporaryTaskAction>& p)
{
  TargetNameProperty(p, "Target", &CAssignOverrideTemporaryTaskAction::m_target, "");
  p.Object("Temporary Task AI", &CAssignOverrideTemporaryTaskAction::m_taskAI, CAIBase::GetStaticClassInfo());
}

bool CAssignOverrideTemporaryTaskAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                                 CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

void CAssignOverrideTemporaryTaskAction::SetTemporaryTaskAI(CAIBase* ai)
{
  m_taskAI.Reset(ai);
}

bool CAssignOverrideTemporaryTaskAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr || !m_taskAI) {
    return false;
  }
  new COverrideTemporaryTaskAI(target, CloneOf(m_taskAI));
  return true;
}
