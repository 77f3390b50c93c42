/*
 * Registers an abstract base class that declares no properties itself.
 */
#include "rules/CustomRules.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CCustomRules, 1.0f, CPersistentObject)

void CCustomRules::DeclareProperties(CPropertyBuilder<CCustomRules>&) {}
