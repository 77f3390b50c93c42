/*
 * Implements CDoorAI as a persistent class without properties of its own.
 */
#include "ai/DoorAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CDoorAI, 1.0f, CAIBase)

void CDoorAI::DeclareProperties(CPropertyBuilder<CDoorAI>&) {}
