#pragma once
// CConditionalAction: runs "Try Action" and then, by its answer, "Succeed Action" or
// "Fail Action".

#include "scripting/actions/logic/BranchActionBase.h"

class CConditionalAction : public CBranchActionBase
{
  DECLARE_PERSISTENT(CConditionalAction)
public:
  CConditionalAction() : CBranchActionBase(true) {}
};
