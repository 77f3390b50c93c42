#pragma once
// CAddMissionObjectiveAction: adds a copy of its objective to the current
// objectives, "$trigger" and "$instigator" names bound to this run's parts;
// the action keeps its own objective for later runs.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CMissionObjective;

class CAddMissionObjectiveAction : public CAction
{
  DECLARE_PERSISTENT(CAddMissionObjectiveAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetObjective(CMissionObjective* objective);

private:
  TObjectPtr<CMissionObjective> m_objective;
};
