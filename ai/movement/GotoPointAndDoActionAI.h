#pragma once
// CGotoPointAndDoActionAI: walks its owner to within reach of its targeting
// point (the strike radius of the item in its hand, else 10 pixels), turns it
// to the point and runs "Destination Action" there. No destination part is
// involved. The item-drop AI is built on it.

#include "ai/movement/GotoRadiusAI.h"

class CGotoPointAndDoActionAI : public CGotoRadiusAI
{
  DECLARE_PERSISTENT(CGotoPointAndDoActionAI)
public:
  bool Begin(CLayerPart* owner) override;
  void EnsureTarget(CLayerPart* owner) override;
  void StartMove(CLayerPart* owner) override;
  void Finish(CLayerPart* owner) override;
  void StartTurn(CLayerPart* owner) override;

  // --- New virtual operation ---
  // A hook with no work in this class.
  virtual void PointHook(CLayerPart* owner, int argument);

  void SetDestinationAction(CAction* action);
  CAction* GetDestinationAction() const;
  bool IsTargetSet() const { return m_targetSet != 0; }

private:
  TObjectPtr<CAction> m_destinationAction;
  std::uint8_t m_targetSet = 0;
};
