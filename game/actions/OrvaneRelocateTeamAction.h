#pragma once
// COrvaneRelocateTeamAction: moves members of the current team: those
// touching the "Touching Poly" polygon when one is named, otherwise the
// selected ones (and, on request, only those on the action's map).

#include "core/ScalarProperties.h"
#include "game/actions/OrvaneSwitchMapActionBase.h"

class COrvaneRelocateTeamAction : public COrvaneSwitchMapActionBase
{
  DECLARE_PERSISTENT(COrvaneRelocateTeamAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operation ---
  virtual bool IsTouchingPolygon(CLayerPart* part, CLayerPart* polygonPart);

private:
  bool MoveMembersTouching(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator);
  bool MoveChosenMembers(CLayer* layer, CLayerPart* triggerPart);

  COwnedText m_touchingPoly;
  std::uint8_t m_onlyOnThisMap = 0;
  std::uint8_t m_onlySelected = 1;
};
