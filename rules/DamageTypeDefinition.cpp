#include "rules/DamageTypeDefinition.h"

#include "core/PropertyBuilder.h"
#include "kernel/DefinitionLists.h"

IMPLEMENT_PERSISTENT(CDamageTypeDefinition, 1.0f, CPersistentObject)

void CDamageTypeDefinition::DeclareProperties(CPropertyBuilder<CDamageTypeDefinition>& p)
{
  p.Byte("Unavoidable damage", &CDamageTypeDefinition::m_unavoidableDamage, 0);
}

CDamageTypeDefinition* GetDamageTypeDefinition(int index)
{
  return dynamic_cast<CDamageTypeDefinition*>(GetDamageTypeTable().GetEntry(index));
}
