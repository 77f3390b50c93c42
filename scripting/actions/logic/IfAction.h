#pragma once
// CIfAction: runs "If" and then, by its answer, "Then" or "Else". It answers as
// the conditional action does; "Else" runs without an owner, so a trace names
// its owner "Unknown object".

#include "scripting/actions/logic/BranchActionBase.h"

class CIfAction : public CBranchActionBase
{
  DECLARE_PERSISTENT(CIfAction)
public:
  CIfAction() : CBranchActionBase(false) {}
};
