/*
 * Leaves the update empty and answers messages with false without asking the base class.
 */
#include "ai/flow/DoNothingAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CDoNothingAI, 2.0f, CLayerPartAI)

void CDoNothingAI::DeclareProperties(CPropertyBuilder<CDoNothingAI>&) {}

void CDoNothingAI::Update(CLayerPart*, float) {}

bool CDoNothingAI::HandleMessage(CLayerPart*, CAIMessage&)
{
  return false;
}
