#pragma once
// CSetMissionObjectiveAction: the base of the actions that change one of the
// current objectives, found by its "Objective Name".

#include "core/RefString.h"
#include "kernel/Action.h"

class CMissionObjective;

class CSetMissionObjectiveAction : public CAction
{
  DECLARE_PERSISTENT(CSetMissionObjectiveAction)
public:
  const char* GetObjectiveName() const { return m_objectiveName.GetText(); }

protected:
  // The current objective of that name; null without current objectives or
  // without such an objective.
  CMissionObjective* FindObjective(CLayer* layer, CLayerPart* part) const;

private:
  CRefString m_objectiveName;
};
