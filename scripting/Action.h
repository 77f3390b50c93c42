#pragma once
// CAction: the base of scripted actions (animation triggers own one). A first
// version: the abstract class and running an action with its guard against
// circular execution, until the scripting subsystem brings the actions.

#include "core/PersistentObject.h"

class CLayerPart;

class CAction : public CPersistentObject
{
  DECLARE_PERSISTENT(CAction)
public:
  // Does the action's work; the result tells whether it ran.
  virtual bool Run(CPersistentObject* layer, CLayerPart* triggerPart, CPersistentObject* triggerAI,
                   CLayerPart* instigator, CPersistentObject* owner) = 0;

  // Runs the action unless it is already running (an action that triggers
  // itself again stops there); its trace names it "Action #<index + 1>".
  bool RunIndexed(CPersistentObject* layer, CLayerPart* triggerPart, CPersistentObject* triggerAI,
                  CLayerPart* instigator, CPersistentObject* owner, int index);
  const char* GetTraceName() const { return m_traceName; }

private:
  bool m_running = false;
  char m_traceName[24] = {};
};
