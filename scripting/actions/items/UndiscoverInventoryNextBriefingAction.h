#pragma once
// CUndiscoverInventoryNextBriefingAction: a retired action kept so that old
// maps still load; it does nothing and fails.

#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CUndiscoverInventoryNextBriefingAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CUndiscoverInventoryNextBriefingAction)

private:
  std::int32_t m_obsoleteItem = 0;
};
