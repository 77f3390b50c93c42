#pragma once
// CPlayerControlAI: the AI through which a player commands a character. This
// first version is the class the layer game looks for and the operations it
// calls; the orders and their drawing come with the AI subsystem.

#include "ai/AIBase.h"

class CPlayerControlAI : public CAIBase
{
  DECLARE_PERSISTENT(CPlayerControlAI)
public:
  // Draws the player's orders over the view.
  virtual void DrawStatus(CFrameInterface* frame);
  // A player character is handed over: its owner, then the start.
  virtual void SetControlledPart(CLayerPart* owner);
  virtual void StartControl();
  CLayerPart* GetControlledPart() const { return m_controlled; }
  // The point the player aims at (a spawn point sets it to its facing).
  void SetTargetPoint(const SFloatPair& point) { m_targetPoint = point; }
  const SFloatPair& GetTargetPoint() const { return m_targetPoint; }

private:
  CLayerPart* m_controlled = nullptr;
  SFloatPair m_targetPoint{0.0f, 0.0f};
};
