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

// What the two actions share; they differ only in the AI that runs the copy
// on the part. Not registered itself: each action is a class of its own in
// the files.
class CAssignTaskActionBase : public CAction
{
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetTarget(const char* text) { m_target.Set(text); }
  // Takes ownership.
  void SetTemporaryTaskAI(CAIBase* ai);

protected:
  template <class Action> static void DeclareTaskProperties(CPropertyBuilder<Action>& p);
  // Puts the AI that runs the copy (which it takes) on the target.
  virtual void StartTask(CLayerPart* target, CAIBase* copy) = 0;

private:
  COwnedText m_target;
  TObjectPtr<CAIBase> m_taskAI;
};

class CAssignTemporaryTaskAction : public CAssignTaskActionBase
{
  DECLARE_PERSISTENT(CAssignTemporaryTaskAction)
public:
  CAssignTemporaryTaskAction() { ResetProperties(); }

protected:
  void StartTask(CLayerPart* target, CAIBase* copy) override;
};

class CAssignOverrideTemporaryTaskAction : public CAssignTaskActionBase
{
  DECLARE_PERSISTENT(CAssignOverrideTemporaryTaskAction)
public:
  CAssignOverrideTemporaryTaskAction() { ResetProperties(); }

protected:
  void StartTask(CLayerPart* target, CAIBase* copy) override;
};
