#pragma once
// CTouchingTriggerAI: watches an area around its owner and runs "Enter
// Action" when an accepted part comes in, "Repeat Action" every so many
// seconds while it stays, and "Exit Action" when it is gone. It follows one
// touching part at a time, found afresh in every step: the last accepted part
// of the grid's query order. The subclasses give the area (an ellipse or the
// owner's polygon) as a query rectangle and an exact test.

#include "core/ObjectProperties.h"
#include "core/WeakRef.h"
#include "scripting/triggers/TriggerAI.h"

struct CRect;
class CAction;
class CObjectPointerList;

class CTouchingTriggerAI : public CTriggerAI
{
  DECLARE_PERSISTENT(CTouchingTriggerAI)
public:
  CTouchingTriggerAI() = default;
  ~CTouchingTriggerAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  void Update(CLayerPart* owner, float step) override;

  // --- New virtual operations, in slot order ---
  // Every candidate that is accepted and passes the exact shape test becomes
  // the touching part, one after the other.
  virtual void TestParts(CLayerPart* owner, CObjectPointerList& candidates) = 0;
  // The query rectangle; answers the shape kind the grid compares with it.
  virtual int GetBounds(CLayerPart* owner, CRect& bounds) = 0;

  void SetTouchingPart(CLayerPart* owner, CLayerPart* part);
  bool IsTouching() const { return static_cast<bool>(m_touching); }
  CLayerPart* GetTouchingPart() const { return m_touching.Get(); }
  float GetNextRepeatTime() const { return m_nextRepeatTime; }
  void SetEnterAction(CAction* action);
  void SetExitAction(CAction* action);
  void SetRepeatAction(CAction* action);
  void SetRepeatEvery(float seconds) { m_repeatEvery = seconds; }

private:
  TObjectPtr<CAction> m_enterAction;
  TObjectPtr<CAction> m_exitAction;
  TObjectPtr<CAction> m_repeatAction;
  float m_repeatEvery = 0.0f;
  TWeakRef<CLayerPart> m_touching{this};
  float m_nextRepeatTime = 0.0f;
};
