#pragma once
// CAddNoiseAction: makes a noise of the trigger part in the running game's
// noise manager, of a fixed radius and lifetime. Without a trigger part the
// noise has no source and is never heard; the action still succeeds.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CGameContext;
class CNoiseManager;

class CAddNoiseAction : public CAction
{
  DECLARE_PERSISTENT(CAddNoiseAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // The radius as an ellipse around the owner, flattened as the map is seen.
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  float GetRadius() const { return m_radius; }
  void SetRadius(float radius) { m_radius = radius; }
  float GetAge() const { return m_age; }
  void SetAge(float age) { m_age = age; }

  // The noise manager of the game's live state; none without a game or
  // when the game keeps no such state.
  static CNoiseManager* GetGameNoiseManager(CGameContext* game);

private:
  float m_radius = 100.0f;
  float m_age = 1.0f;
};
