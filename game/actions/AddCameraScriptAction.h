#pragma once
// CAddCameraScriptAction: starts a camera tour. A copy of its "Script" gets
// the action's trigger part and instigator and becomes the game's active
// process (ending the one that runs).

#include "scripting/orvane/OrvaneAction.h"
#include "scripting/screenplay/CameraScript.h"

class CAddCameraScriptAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CAddCameraScriptAction)
public:
  CAddCameraScriptAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  CCameraScriptManager& GetScript() { return m_script; }

private:
  CCameraScriptManager m_script;
};
