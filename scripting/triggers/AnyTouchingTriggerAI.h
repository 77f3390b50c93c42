#pragma once
// CAnyTouchingTriggerAI: cares only whether anything of its categories is
// inside an area around its owner. When the area becomes occupied it
// schedules "Enter Action", when it becomes empty "Exit Action", each after
// its own delay counted down by the owner's steps; a new schedule replaces
// the pending one. The subclasses give the area: the owner's polygon or an
// ellipse around its centre.

#include "core/ObjectProperties.h"
#include "core/WeakRef.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

struct CRect;
class CAction;
class CObjectPointerList;

class CAnyTouchingTriggerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CAnyTouchingTriggerAI)
public:
  CAnyTouchingTriggerAI() = default;
  ~CAnyTouchingTriggerAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  void Update(CLayerPart* owner, float step) override;

  // --- New virtual operations, in slot order ---
  // The first candidate inside the area; none when none is.
  virtual CLayerPart* FindTouchingPart(CLayerPart* owner, CObjectPointerList& candidates) = 0;
  // The query rectangle and shape kind; false when there is no area.
  virtual bool GetBounds(CLayerPart* owner, CRect& bounds, int& kind) = 0;

  void SetEnterAction(CAction* action, float delay);
  void SetExitAction(CAction* action, float delay);
  void SetTriggeredBy(std::uint32_t categories) { m_triggeredBy = categories; }
  bool IsAnythingTouching() const { return m_anythingTouching != 0; }
  CAction* GetScheduledAction() const;
  float GetCountdown() const { return m_countdown; }
  CLayerPart* GetInstigator() const { return m_instigator.Get(); }

private:
  void Schedule(CAction* action, float delay);

  TObjectPtr<CAction> m_enterAction;
  float m_enterDelay = 0.0f;
  TObjectPtr<CAction> m_exitAction;
  float m_exitDelay = 0.0f;
  std::uint32_t m_triggeredBy = 0;
  std::uint8_t m_anythingTouching = 0;
  TObjectRef<CAction> m_actionToExecute;
  float m_countdown = 0.0f;
  TWeakRef<CLayerPart> m_instigator{this};
};
