/*
 * Ties the general transition code to this faction AI's state lists and numbering.
 */
#include "ai/faction/VraskTransition.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CVraskTransition, 1.0f, CPersistentObject)

void CVraskTransition::DeclareProperties(CPropertyBuilder<CVraskTransition>& p)
{
  DeclareTransitionProperties(p, &CVraskAI::GetStateList, &CVraskAI::GetToStateList, 0);
}

CVraskTransition::CVraskTransition() : CStateTransition(CVraskAI::StateAny) {}

bool CVraskTransition::Matches(std::int32_t from, std::int32_t to) const
{
  // The last argument is the number just below EventTargetAcquired, which keeps that event out of
  // what "Any" covers.
  return MatchesStates(from, to, CVraskAI::StateAny, CVraskAI::EventTargetAcquired - 1);
}
