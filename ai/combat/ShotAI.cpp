/*
 * Marks a part as a shot and answers whether a given part, which may be null, carries the mark.
 */
#include "ai/combat/ShotAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CShotAI, 2.0f, CFlyweightLayerPartAI)

void CShotAI::DeclareProperties(CPropertyBuilder<CShotAI>&) {}

bool CShotAI::IsShot(CLayerPart* part)
{
  return part != nullptr && part->FindAI(CShotAI::GetStaticClassInfo(), false) != nullptr;
}
