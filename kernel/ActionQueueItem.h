#pragma once
// CActionQueueItem: one delayed action of a layer's queue: the action (owned),
// the context it is to run with and the game time at which it is due. The
// four parts of the context are weak references: the item listens to each
// referenced part and AI, also after a saved game or map put them there, and
// forgets one that goes away, so the action then runs with none in its place.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/WeakRef.h"

class CAction;
class CLayerPart;
class CLayerPartAI;

class CActionQueueItem : public CPersistentObject
{
  DECLARE_PERSISTENT(CActionQueueItem)
public:
  CActionQueueItem() = default;

  // Leaves the lists of the references held before and joins those of the
  // new ones; takes ownership of the action.
  void Set(float time, CLayerPart* instigator, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* targetPart,
           CAction* action);
  // "Delete" and "Leaving Scope" from a referenced object forget it.
  void Notify(CPersistentObject* sender, const char* text) override;

  float GetTimeToExecute() const { return m_timeToExecute; }
  CAction* GetAction() const { return m_action.Get(); }
  CLayerPart* GetInstigator() const;
  CLayerPart* GetTriggerPart() const;
  CLayerPartAI* GetTriggerAI() const;
  CLayerPart* GetTargetPart() const;

private:
  float m_timeToExecute = 0.0f;
  TObjectPtr<CAction> m_action;
  TWeakRef<CLayerPart> m_instigator{this};
  TWeakRef<CLayerPart> m_triggerPart{this};
  TWeakRef<CLayerPartAI> m_triggerAI{this};
  TWeakRef<CLayerPart> m_targetPart{this};
};
