#pragma once
// CRandomAction: runs one child drawn at random (shared random generator);
// an empty element drawn makes the call fail.

#include "scripting/actions/logic/MultipleActionsAction.h"

class CRandomAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(CRandomAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
