#pragma once
// CForceUpdatingAI: keeps its part and a small box around it updated while no
// player's view is near, and runs a child AI meanwhile; the part stops being
// kept updated when the AI is told it is being deactivated.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CForceUpdatingAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CForceUpdatingAI)
public:
  // Half width and half height of the box kept updated, in pixels.
  static constexpr std::uint32_t kHalfExtent = 10;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  void SetChild(CLayerPartAI* child);

private:
  TObjectPtr<CLayerPartAI> m_child;
};
