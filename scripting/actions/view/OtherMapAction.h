#pragma once
// COtherMapAction: runs "Action" on another loaded map, named by its file
// name; a map that is not loaded is not loaded for it.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class COtherMapAction : public COrvaneAction
{
  DECLARE_PERSISTENT(COtherMapAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
  COwnedText m_otherMapName;
};
