/*
 * Registers the counting decoration as a persistent class without declaring properties.
 */
#include "CountingNernie.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CCountingNernie, 1.0f, CNernie)

void CCountingNernie::DeclareProperties(CPropertyBuilder<CCountingNernie>&) {}
