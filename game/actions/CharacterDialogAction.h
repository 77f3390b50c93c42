#pragma once
// CCharacterDialogAction: a dialog line spoken by a character. Applied to a
// squad member, the member's own script (named like its full name) is asked
// for a line of the same name, shown with the member's head icon; without
// one, or for any other part, the action's own line is shown. The portrait it
// shows changes with each target and is not a setting.

#include "core/ScalarProperties.h"
#include "scripting/dialog/InfoDialogAction.h"

class CCharacterDialogAction : public CInfoDialogAction
{
  DECLARE_PERSISTENT(CCharacterDialogAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetTarget(const char* text) { m_target.Set(text); }

private:
  COwnedText m_target;
};
