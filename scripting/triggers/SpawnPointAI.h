#pragma once
// CSpawnPointAI: marks a part as a place where characters enter a map. The
// layer game calls Spawn after it has moved a character onto the point: the
// character takes the configured facing (and, when it is the first player's,
// so does that player's aiming point), and the spawn action runs with the
// character as instigator.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;

class CSpawnPointAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSpawnPointAI)
public:
  // The result of the spawn action; false when there is none.
  bool Spawn(CLayerPart* spawnPart, CLayerPart* placedPart);
  // An arrow along the facing, when the point sets one.
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  void SetSpawnAction(CAction* action);
  void SetFacing(bool setFacing, float degrees)
  {
    m_setFacingAngle = setFacing ? 1 : 0;
    m_facingAngle = degrees;
  }
  // The facing in radians.
  float GetFacingRadians() const;

private:
  TObjectPtr<CAction> m_spawnAction;
  std::uint8_t m_setFacingAngle = 0;
  float m_facingAngle = 180.0f;
};
