#pragma once
// COrvaneQuellorEffectBehavior: the warp with an overlay sequence drawn over
// the entity. The overlay's frames divide into "Num Rotations" blocks; the
// block that matches the entity's facing plays (from the frame the facing
// gives) and then the overlay steps past its last frame. Without an overlay
// it is the plain warp.

#include "entities/orvane/OrvaneWarpEffectBehavior.h"

#include <cstdint>

class CSimpleOverlayEffect;

class COrvaneQuellorEffectBehavior : public COrvaneWarpEffectBehavior
{
  DECLARE_PERSISTENT(COrvaneQuellorEffectBehavior)
public:
  COrvaneQuellorEffectBehavior() { ResetProperties(); }
  ~COrvaneQuellorEffectBehavior() override;

  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;
  void End(CEntityAnimated* entity) override;

  void SetOverlay(CSimpleOverlayEffect* overlay);
  CSimpleOverlayEffect* GetOverlay() const;
  // The overlay frame the entity's facing starts at: for a current sequence
  // of exactly four rotations, the facing's quarter of the frames (a
  // negative rotational offset counting one rotation back); 0 otherwise,
  // also without a sequence.
  static std::uint32_t GetStartFrame(const CEntityAnimated& entity, const CSimpleOverlayEffect& overlay);

private:
  void RemoveOverlayFromConnected();

  TObjectPtr<CSimpleOverlayEffect> m_overlay;
  std::int32_t m_numRotations = 1;
};
