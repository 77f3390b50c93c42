/*
 * Runs the shared update, then asks the faction AI, when there is one, to change to Patrol.
 */
#include "ai/faction/VraskStateAny.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateAny, 1.0f, CVraskState)

void CVraskStateAny::DeclareProperties(CPropertyBuilder<CVraskStateAny>&) {}

void CVraskStateAny::Update(CLayerPart* owner, float step)
{
  CVraskState::Update(owner, step);
  if (CVraskAI* ai = GetFactionAI()) {
    ai->RequestState(CVraskAI::StatePatrol, true);
  }
}
