#pragma once
// CAssignTemporaryTaskAction and CAssignOverrideTemporaryTaskAction: give
// every part their "Target" names a copy of "Temporary Task AI" to run in
// front of its own AI (or, overriding, instead of all its AIs but the door
// AI) until that copy reports "AI Done". The target must be named. Both
// register directly under CAction with the same two properties.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CAIBase;

class CAssignTemporaryTaskAction : public CAction
{
  DECLARE_PERSISTENT(CAssignTemporaryTaskAction)
public:
  CAssignTemporaryTaskAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetTarget(const char* text) { m_target.Set(text); }
  // Takes ownership.
  void SetTemporaryTaskAI(CAIBase* ai);

private:
  COwnedText m_target;
  TObjectPtr<CAIBase> m_taskAI;
};

class CAssignOverrideTemporaryTaskAction : public CAction
{
  DECLARE_PERSISTENT(CAssignOverrideTemporaryTaskAction)
public:
  CAssignOverrideTemporaryTaskAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetTarget(const char* text) { m_target.Set(text); }
  // Takes ownership.
  void SetTemporaryTaskAI(CAIBase* ai);

private:
  COwnedText m_target;
  TObjectPtr<CAIBase> m_taskAI;
};
