#pragma once
// CGoForwardAI: walks its owner a set distance straight ahead along its
// facing, then runs its done action (or reports "AI Done"). A walk that stops
// short counts as done too. The faction AI runs it when recharging ends.

#include "ai/combat/EndRechargeStateAI.h"
#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorMoveToPos.h"

class CGoForwardAI : public CEndRechargeStateAI
{
  DECLARE_PERSISTENT(CGoForwardAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // The point "Dist to Move" ahead of the owner's centre along its facing.
  SFloatPair GetGoal(CLayerPart* owner) const;

  void SetDistToMove(float pixels) { m_distToMove = pixels; }
  bool IsDone() const { return m_done; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }
  void SetDoneAction(CAction* action);

private:
  float m_distToMove = 0.0f;
  CEntityBehaviorMoveToPos m_move;
  TObjectPtr<CAction> m_doneAction;
  // Not saved: a loaded AI walks again after its Begin.
  bool m_done = false;
};
