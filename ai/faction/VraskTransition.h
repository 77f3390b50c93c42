#pragma once
// CVraskTransition: a reaction the designer attaches to the faction AI's state
// changes and target events (see CStateTransition). Its "Any" matches every
// real state, never the target events.

#include "ai/skeleton/StateTransition.h"

#include <cstdint>

class CVraskTransition : public CStateTransition
{
  DECLARE_PERSISTENT(CVraskTransition)
public:
  CVraskTransition();

  bool Matches(std::int32_t from, std::int32_t to) const;
};
