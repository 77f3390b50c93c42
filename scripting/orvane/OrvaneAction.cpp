/*
 * Supplies the game's actions with a common base whose Execute fails unless overridden.
 */
#include "scripting/orvane/OrvaneAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneAction, 1.0f, CAction)

void COrvaneAction::DeclareProperties(CPropertyBuilder<COrvaneAction>&) {}

bool COrvaneAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  return false;
}
