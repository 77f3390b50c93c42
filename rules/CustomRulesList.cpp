/*
 * Keeps custom rules objects in an array stored as a single property, with bounds-checked access.
 */
#include "rules/CustomRulesList.h"

#include "core/PropertyBuilder.h"
#include "rules/CustomRules.h"

IMPLEMENT_PERSISTENT(CCustomRulesList, 1.0f, CPersistentObject)

void CCustomRulesList::DeclareProperties(CPropertyBuilder<CCustomRulesList>& p)
{
  p.Array("Custom Rules List", &CCustomRulesList::m_customRules,
          ObjectElement("Custom Rules", CCustomRules::GetStaticClassInfo()));
}

CCustomRules* CCustomRulesList::GetCustomRules(std::uint32_t index) const
{
  // With two records, index 2 gives null instead of reading past the end.
  return index < m_customRules.GetCount() ? m_customRules[index].Get() : nullptr;
}
