/*
 * Stores an attribute as an index into the "Character Attributes" list and a value that starts at
 * 50; the name is looked up by that index on each call.
 */
#include "missions/TeamMemberAttribute.h"

#include "core/PropertyBuilder.h"
#include "rules/AttributeDefinition.h"

IMPLEMENT_PERSISTENT(CTeamMemberAttribute, 1.0f, CNamedValue)

void CTeamMemberAttribute::DeclareProperties(CPropertyBuilder<CTeamMemberAttribute>& p)
{
  p.EnumOfList("Name", &CTeamMemberAttribute::m_name, "Character Attributes");
  p.Float("Value", &CTeamMemberAttribute::m_value, 50.0f, 1, 0.0f, 100.0f);
}

const char* CTeamMemberAttribute::GetName() const
{
  return GetAttributeList()->GetName(m_name);
}
