/*
 * Registers an abstract attack AI and supplies its default idle answer.
 */
#include "ai/orvane/OrvaneAttackAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneAttackAI, 1.0f, CAttackAI)

void COrvaneAttackAI::DeclareProperties(CPropertyBuilder<COrvaneAttackAI>&) {}

bool COrvaneAttackAI::IsIdle(CLayerPart*)
{
  return true;
}
