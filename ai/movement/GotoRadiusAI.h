#pragma once
// CGotoRadiusAI: a go-to AI that counts as arrived as soon as its owner is
// within a radius of the goal (vertical distances stretched by the map's
// view ratio), optionally only with a clear line of sight, and then turns the
// owner to face the goal. A walk that stops short but inside the radius
// counts as arrived too.

#include "ai/movement/GoToAI.h"

class CGotoRadiusAI : public CGoToAI
{
  DECLARE_PERSISTENT(CGotoRadiusAI)
public:
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  void Finish(CLayerPart* owner) override;
  void StartTurn(CLayerPart* owner) override;

  // True without "Check LOS"; else the owner (a movable entity) sees the goal.
  bool HasLineOfSight(CLayerPart* owner);
  // Within the radius of the goal and, when asked, seeing it.
  bool IsAtGoal(CLayerPart* owner);

  float GetRadius() const { return m_radius; }
  void SetRadius(float radius) { m_radius = radius; }
  void SetYToXRatio(float ratio) { m_yToXRatio = ratio; }
  void SetCheckLineOfSight(bool check) { m_checkLOS = check ? 1 : 0; }

protected:
  float m_radius = 0.0f;
  float m_yToXRatio = 0.71276593f;
  std::uint8_t m_checkLOS = 0;
};
