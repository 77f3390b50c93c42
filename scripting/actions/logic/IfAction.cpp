/*
 * Names the base class's three actions for an if; the test and the choice of branch run in
 * CBranchActionBase.
 */
#include "scripting/actions/logic/IfAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CIfAction, 1.0f, CAction)

void CIfAction::DeclareProperties(CPropertyBuilder<CIfAction>& p)
{
  p.Object("If", &CIfAction::m_test, CAction::GetStaticClassInfo());
  p.Object("Then", &CIfAction::m_onSuccess, CAction::GetStaticClassInfo());
  p.Object("Else", &CIfAction::m_onFailure, CAction::GetStaticClassInfo());
}
