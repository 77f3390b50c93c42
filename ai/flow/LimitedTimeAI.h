#pragma once
// CLimitedTimeAI: runs a child AI for at most a given time, then runs "Done
// Action" once; from then on the child is neither updated nor offered
// messages or collisions.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CLimitedTimeAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CLimitedTimeAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  // False once the time is up.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;

  void SetChild(CLayerPartAI* child);
  void SetMaxTime(float seconds) { m_maxTime = seconds; }
  float GetTimeLeft() const { return m_timeLeft; }
  void SetDoneAction(CAction* action);

private:
  TObjectPtr<CLayerPartAI> m_child;
  float m_maxTime = 1.0f;
  float m_timeLeft = 0.0f;
  TObjectPtr<CAction> m_doneAction;
};
