#pragma once
// COmnivexModelDescriptionAction: the scanner reads out the description of
// the part its trigger AI watches (or the trigger part): the model's
// description line, macros expanded, to the player whose selection holds the
// instigator. False when a part is missing or of the wrong class, or the
// model has no description, so that conditions can react.

#include "kernel/Action.h"

class COmnivexModelDescriptionAction : public CAction
{
  DECLARE_PERSISTENT(COmnivexModelDescriptionAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
