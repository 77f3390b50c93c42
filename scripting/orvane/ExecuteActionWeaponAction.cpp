/*
 * Turns an item's discharge into a run of one configured action. Execute hands its layer, parts
 * and AI on unchanged, names itself as the object the action is run for, and returns that action's
 * own result, so the action decides whether the discharge succeeded.
 */
#include "scripting/orvane/ExecuteActionWeaponAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CExecuteActionWeaponAction, 1.0f, COrvanePositionedAction)

void CExecuteActionWeaponAction::DeclareProperties(CPropertyBuilder<CExecuteActionWeaponAction>& p)
{
  p.Object("Action", &CExecuteActionWeaponAction::m_action, CAction::GetStaticClassInfo());
}

CExecuteActionWeaponAction::CExecuteActionWeaponAction()
{
  ResetProperties();
}

CExecuteActionWeaponAction::~CExecuteActionWeaponAction() = default;

bool CExecuteActionWeaponAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                         CLayerPart* instigator)
{
  CAction* action = m_action.Get();
  if (action == nullptr) {
    return false;
  }
  return CAction::RunForObject(action, layer, triggerPart, triggerAI, instigator, this);
}
