#pragma once
// CDropItemAtTargetAction: the item drop at the instigator's targeting point
// instead of in front of it; it has no offset of its own.

#include "ai/actions/DropItemAction.h"

class CDropItemAtTargetAction : public CDropItemAction
{
  DECLARE_PERSISTENT(CDropItemAtTargetAction)
public:
  // Drops at the instigator's targeting point as it is; false only without
  // an instigator.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
