#pragma once
// CAction: the base of scripted actions. Actions are never executed directly:
// Run and its twins wrap every execution in a guard that refuses to re-enter
// an action that is already running, since content easily builds cycles (a
// relay that triggers itself, two triggers that fire each other), and in the
// optional trace (kernel/ActionTrace.h).
//
// The four execution arguments are the action's context: the layer it runs
// on, the trigger part (whose trigger, AI or item started the chain), the
// trigger AI (or none) and the instigator (the part that caused it). Nested
// actions get them unchanged unless an action says otherwise.
//
// A targeted action keeps a target-name text "Target" as its first own
// property, uses ExecuteOnTargets as its Execute and implements
// ApplyToTarget for one part.

#include "core/PersistentObject.h"
#include "graphics/TriggeredAction.h"

class CClassInfo;
class CFrameInterface;
class CLayer;
class CLayerPart;
class CLayerPartAI;

class CAction : public CPersistentObject, public CTriggeredAction
{
  DECLARE_PERSISTENT(CAction)

public:
  CAction() = default;

  // --- Virtual operations, in slot order ---
  // The action's work; every concrete action implements it.
  virtual bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) = 0;
  // Actions with an area draw it; nothing by default.
  virtual void DrawDebug(CLayerPart* owner, CFrameInterface* frame);
  // A targeted action's work on one part; false by default.
  virtual bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                             CLayerPart* target);

  // --- Running under the guard ---
  // The owner object and the address of its field that holds the action only
  // name the action in the trace.
  static bool Run(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                  CLayerPart* instigator, CPersistentObject* owner, const void* ownerField);
  // The same, the trace naming the action "Action #<index + 1>" of the owner's list.
  static bool RunIndexed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, CPersistentObject* owner, int index);
  // The same where no field holds the action (queues, AI states, item uses).
  static bool RunForObject(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                           CLayerPart* instigator, CPersistentObject* owner);
  // The same with the owner given as text.
  static bool RunNamed(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                       CLayerPart* instigator, const char* ownerText);
  // The traced execution shared by the four: the trace lines around Execute.
  static bool RunTraced(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                        CLayerPart* instigator, const char* ownerText, const CPersistentObject* ownerObject,
                        const char* propertyName);

  // An animation trigger: the entity is trigger part and instigator, on its layer.
  bool RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index) override;

  // --- Targets ---
  // ApplyToTarget on every part the text names that is of the required class
  // (any when none is given); with a delay between targets above a
  // millisecond, the first now and a copy of the action queued for each
  // further part. True when any application succeeded.
  static bool ApplyToTargets(CAction* action, CLayer* layer, const char* targetText, CLayerPart* triggerPart,
                             CLayerPartAI* triggerAI, CLayerPart* instigator, float delayBetween,
                             const CClassInfo* requiredClass);
  // The Execute of a targeted action: its "Target" text, no delay, any class.
  bool ExecuteOnTargets(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator);
  // The text of the action's "Target" property; none when it has none.
  const char* GetTargetText() const;

  bool IsRunning() const { return m_running; }
  // How the last run named the action ("Action #2", "Unknown action", the
  // owner's property name).
  const char* GetTraceName() const { return m_traceName; }

private:
  // The guard around one execution; the property name feeds the trace.
  static bool RunGuarded(CAction* action, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator, const char* ownerText, const CPersistentObject* ownerObject);
  void NameForTrace(const char* name);
  void NameForTrace(const CPersistentObject* owner, const void* ownerField);

  // The busy flag of the guard; run-time only, never saved.
  bool m_running = false;
  char m_traceName[64] = {};
};
