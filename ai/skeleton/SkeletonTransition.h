#pragma once
// CSkeletonTransition: one reaction a designer attaches to the state changes
// of a skeleton state machine (see CStateTransition). Its "Any" matches every
// state and both target events.

#include "ai/skeleton/StateTransition.h"

#include <cstdint>

class CSkeletonTransition : public CStateTransition
{
  DECLARE_PERSISTENT(CSkeletonTransition)
public:
  CSkeletonTransition();

  bool Matches(std::int32_t from, std::int32_t to) const;
};
