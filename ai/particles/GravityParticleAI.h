#pragma once
// CGravityParticleAI: a particle that falls and bounces on the ground
// (height 0) by its model's bounce values, with a sound once it is back up.
// The movable entity clears its acceleration every motion step, so gravity
// is put back each step. The thrown-item AI derives from it and overrides
// Bounce.

#include "ai/particles/ParticleAI.h"

#include <cstdint>

class CGravityParticleAI : public CParticleAI
{
  DECLARE_PERSISTENT(CGravityParticleAI)
public:
  // Pixels per second squared for one unit of "Gravity" (9.8 gives 203.34).
  static constexpr float kGravityScale = 20.749319869216716f;

  void OnAttach(CLayerPart* owner) override;
  // Animates and bounces, only for a movable owner that tries to collide.
  void Update(CLayerPart* owner, float step) override;
  void UpdateMotion(CLayerPart* owner, float step) override;
  // With "Use Velocity to Advance Frames" the frame follows the distance
  // rolled; otherwise as in the base.
  bool UpdateAnimation(CLayerPart* owner, float step) override;

  // --- New virtual operation ---
  // The owner has gone below the ground: turn the fall into a rebound.
  virtual void OnGroundContact(CLayerPart* owner);

  float GetGravity() const { return m_gravity; }
  float GetGravityConstant() const { return m_gravityConstant; }
  std::int32_t GetBounceSound() const { return m_bounceSound; }
  void SetBounceSound(std::int32_t sound) { m_bounceSound = sound; }
  bool BouncedLastFrame() const { return m_bouncedLastFrame != 0; }

private:
  void ApplyGravity(CLayerPart* owner) const;

  float m_gravity = 9.8f;
  std::int32_t m_bounceSound = 0;
  std::uint8_t m_useVelocityForFrames = 0;
  std::uint8_t m_bouncedLastFrame = 0;
  float m_gravityConstant = 0.0f;
};
