#pragma once
// CSwirlParticleAI: a particle that turns about its emitter's origin on the
// ground plane, the turn drawn per particle. Angular velocities are applied
// as radians per second, whatever the editor's label says: the data was
// tuned that way.

#include "ai/particles/ParticleAI.h"

#include <cstdint>

class CSwirlParticleAI : public CParticleAI
{
  DECLARE_PERSISTENT(CSwirlParticleAI)
public:
  // Zeroes the four own fields, then every property to its default.
  void ResetProperties() override;
  // Draws this particle's turn rate from the shared float generator.
  void OnAttach(CLayerPart* owner) override;
  // Animates, then turns the owner about the centre by one step.
  void UpdateMotion(CLayerPart* owner, float step) override;

  float GetCurrentAngularVelocity() const { return m_currentAngularVelocity; }

private:
  float m_angularVelocity = 1.0f;
  float m_angularVelocityVariance = 0.0f;
  std::uint8_t m_rotateVelocity = 0;
  float m_currentAngularVelocity = 0.0f;
};
