#pragma once
// CChangeStateAction: a retired action kept so that old maps still load; it
// does nothing and fails (maps should use CForceStateChangeAction).

#include "scripting/orvane/OrvaneAction.h"

class CChangeStateAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CChangeStateAction)
};
