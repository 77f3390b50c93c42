#pragma once
// CParticleAI: the behaviour one spawned particle carries. The emitter clones
// an info's template for every particle and hands the clone the emitter's
// origin, the info's animation flags and the start shape's y-to-x ratio. The
// base animates the particle over its life and keeps it from colliding with
// its siblings (particles of one creator).

#include "entities/Vector3.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CParticleAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CParticleAI)
public:
  void UpdateMotion(CLayerPart* owner, float step) override;
  // Refused between parts of one creator (none and none count as the same).
  bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;

  // --- New virtual operations, in slot order ---
  virtual void SetCenter(const SVector3& center);
  virtual void SetAnimation(bool animated, bool obeySequenceFps);
  virtual void SetYToXRatio(float ratio);
  // Sets the particle's frame from its age; always true.
  virtual bool UpdateAnimation(CLayerPart* owner, float step);

  SVector3 GetCenter() const { return SVector3{m_centerX, m_centerY, m_centerZ}; }
  bool IsAnimated() const { return m_animated != 0; }
  bool ObeysSequenceFps() const { return m_obeySequenceFps != 0; }
  float GetYToXRatio() const { return m_yToXRatio; }

protected:
  // The frame of a projectile owner: elapsed life over the sequence, or
  // none (false) when the owner has no such frame to show.
  static bool FrameFromAge(CLayerPart* owner, bool obeySequenceFps, float& frame);

  float m_centerX = 0.0f;
  float m_centerY = 0.0f;
  float m_centerZ = 0.0f;
  std::uint8_t m_animated = 0;
  std::uint8_t m_obeySequenceFps = 0;
  float m_yToXRatio = 0.0f;
};
