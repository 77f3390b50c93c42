/*
 * Only binds the three actions of the shared base to property names; running the test and choosing
 * the branch is left to CBranchActionBase.
 */
#include "scripting/actions/logic/ConditionalAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CConditionalAction, 1.0f, CAction)

void CConditionalAction::DeclareProperties(CPropertyBuilder<CConditionalAction>& p)
{
  p.Object("Try Action", &CConditionalAction::m_test, CAction::GetStaticClassInfo());
  p.Object("Succeed Action", &CConditionalAction::m_onSuccess, CAction::GetStaticClassInfo());
  p.Object("Fail Action", &CConditionalAction::m_onFailure, CAction::GetStaticClassInfo());
}
