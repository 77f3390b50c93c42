/*
 * Turns the faction AI's had-target flag into a state request: with the defaults, 10 when it is
 * set and 3 when it is not.
 */
#include "ai/faction/VraskStateLostATarget.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskStateLostATarget, 1.0f, CVraskState)

void CVraskStateLostATarget::DeclareProperties(CPropertyBuilder<CVraskStateLostATarget>& p)
{
  using C = CVraskStateLostATarget;
  p.Enum("Had a Target", &C::m_hadATarget, &CVraskAI::GetStateList, "Investigate", 1);
  p.Enum("Default", &C::m_default, &CVraskAI::GetStateList, "Patrol", 1);
}

void CVraskStateLostATarget::Update(CLayerPart*, float)
{
  if (CVraskAI* ai = GetFactionAI()) {
    ai->RequestState(ai->HadTarget() ? m_hadATarget : m_default, false);
  }
}
