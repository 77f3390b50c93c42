/*
 * Adds no properties to the list item class and hands out the shared character attribute table as
 * a name list.
 */
#include "rules/AttributeDefinition.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"

IMPLEMENT_PERSISTENT(CAttributeDefinition, 1.0f, CListDefinitionItem)

void CAttributeDefinition::DeclareProperties(CPropertyBuilder<CAttributeDefinition>&) {}

CNamedList* GetAttributeList()
{
  return &GetCharacterAttributeTable();
}
