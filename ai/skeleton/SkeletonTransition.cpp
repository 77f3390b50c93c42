/*
 * Ties the shared transition code to the skeleton AI: its state lists, its Any state and how far
 * Any reaches.
 */
#include "ai/skeleton/SkeletonTransition.h"

#include "ai/skeleton/SkeletonAI.h"
#include "core/PropertyBuilder.h"

#include <limits>

IMPLEMENT_PERSISTENT(CSkeletonTransition, 1.0f, CPersistentObject)

void CSkeletonTransition::DeclareProperties(CPropertyBuilder<CSkeletonTransition>& p)
{
  DeclareTransitionProperties(p, &CSkeletonAI::GetStateList, &CSkeletonAI::GetToStateList, 1);
}

CSkeletonTransition::CSkeletonTransition() : CStateTransition(CSkeletonAI::StateAny) {}

bool CSkeletonTransition::Matches(std::int32_t from, std::int32_t to) const
{
  // With the largest int32 as the limit, Any takes every value, target events included.
  return MatchesStates(from, to, CSkeletonAI::StateAny, std::numeric_limits<std::int32_t>::max());
}
