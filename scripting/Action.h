#pragma once
// CAction: the base of scripted actions. Actions are never executed directly:
// Run and its twins wrap every execution in a guard that refuses to re-enter
// an action that is already running, since content easily builds cycles (a
// relay that triggers itself). A first version: the abstract class, the
// guard and the trace name; the trace itself, target names and the actions
// come with the scripting subsystem.

#include "core/PersistentObject.h"
#include "graphics/TriggeredAction.h"

class CLayer;
class CLayerPart;
class CLayerPartAI;

class CAction : public CPersistentObject, public CTriggeredAction
{
  DECLARE_PERSISTENT(CAction)

public:
  // The action's work; every concrete action implements it.
  virtual bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) = 0;

  // Executes the action under the guard; the owner object and the address of
  // its field that holds the action only name the action in the trace.
  static bool Run(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                  CLayerPart* instigator, CPersistentObject* owner, const void* ownerField);
  // The same, the trace naming the action "Action #<index + 1>" of the owner's list.
  static bool RunIndexed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, CPersistentObject* owner, int index);
  // The same where no field holds the action (queues, AI states, item uses).
  static bool RunForObject(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                           CLayerPart* instigator, CPersistentObject* owner);

  // An animation trigger: the entity is trigger part and instigator, on its layer.
  bool RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index) override;

  const char* GetTraceName() const { return m_traceName; }

private:
  static bool RunGuarded(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator);

  bool m_running = false;
  char m_traceName[24] = {};
};
