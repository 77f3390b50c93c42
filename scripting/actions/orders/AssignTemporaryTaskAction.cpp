/*
 * Hands parts a temporary task to run, using one shared routine for two actions. Execute goes
 * through the named targets, ApplyToTarget clones the task template for one of them, and the
 * virtual StartTask wraps that clone in the AI that differs between the two classes.
 */
#include "scripting/actions/orders/AssignTemporaryTaskAction.h"

#include "ai/flow/OverrideTemporaryTaskAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/AIBase.h"
#include "kernel/TargetNameProperty.h"

// A template because each action has its own builder type, while the fields are private to this
// base. It is defined in this source file, so only code here can instantiate it.
template <class Action> void CAssignTaskActionBase::DeclareTaskProperties(CPropertyBuilder<Action>& p)
{
  TargetNameProperty(p, "Target", &CAssignTaskActionBase::m_target, "");
  p.Object("Temporary Task AI", &CAssignTaskActionBase::m_taskAI, CAIBase::GetStaticClassInfo());
}

bool CAssignTaskActionBase::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

// Defined here because the header only forward-declares CAIBase.
void CAssignTaskActionBase::SetTemporaryTaskAI(CAIBase* ai)
{
  m_taskAI.Reset(ai);
}

bool CAssignTaskActionBase::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr || !m_taskAI) {
    return false;
  }
  const CAIBase* task = m_taskAI.Get();
  // Each target gets its own clone, and the template stays with the action for the next target or
  // call. The cast narrows the type that Clone returns.
  StartTask(target, task != nullptr ? dynamic_cast<CAIBase*>(task->Clone()) : nullptr);
  return true;
}

IMPLEMENT_PERSISTENT(CAssignTemporaryTaskAction, 1.0f, CAction)

void CAssignTemporaryTaskAction::DeclareProperties(CPropertyBuilder<CAssignTemporaryTaskAction>& p)
{
  DeclareTaskProperties(p);
}

void CAssignTemporaryTaskAction::StartTask(CLayerPart* target, CAIBase* copy)
{
  // The part takes the task AI over.
  new CTemporaryTaskAI(target, copy);
}

IMPLEMENT_PERSISTENT(CAssignOverrideTemporaryTaskAction, 1.0f, CAction)

void CAssignOverrideTemporaryTaskAction::DeclareProperties(CPropertyBuilder<CAssignOverrideTemporaryTaskAction>& p)
{
  DeclareTaskProperties(p);
}

void CAssignOverrideTemporaryTaskAction::StartTask(CLayerPart* target, CAIBase* copy)
{
  // The pointer is not kept, because the target takes the new AI over, as in the other StartTask.
  new COverrideTemporaryTaskAI(target, copy);
}
