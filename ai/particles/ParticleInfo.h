#pragma once
// CParticleInfo: one kind of particle an emitter spawns: the model it is
// made from, how many per burst, whether it animates and collides, and the
// particle AI template each copy receives a clone of.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CParticleAI;

class CParticleInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CParticleInfo)
public:
  CParticleInfo();
  ~CParticleInfo() override;

  // Model index 0 and no AI first, then every property to its default.
  void ResetProperties() override;

  std::int32_t GetModelIndex() const { return m_model; }
  void SetModelIndex(std::int32_t model) { m_model = model; }
  CParticleAI* GetAI() const;
  // Takes the template over (deleting the one before).
  void SetAI(CParticleAI* ai);
  bool IsAnimated() const { return m_animated != 0; }
  bool ObeysSequenceFps() const { return m_obeySequenceFps != 0; }
  std::int32_t GetNumParticles() const { return m_numParticles; }
  std::int32_t GetNumParticlesVariance() const { return m_numParticlesVariance; }
  bool TriesToCollide() const { return m_triesToCollide != 0; }
  bool IsCollidable() const { return m_collidable != 0; }

  void SetAnimation(bool animated, bool obeySequenceFps)
  {
    m_animated = animated ? 1 : 0;
    m_obeySequenceFps = obeySequenceFps ? 1 : 0;
  }
  void SetNumParticles(std::int32_t count, std::int32_t variance)
  {
    m_numParticles = count;
    m_numParticlesVariance = variance;
  }
  void SetCollision(bool triesToCollide, bool collidable)
  {
    m_triesToCollide = triesToCollide ? 1 : 0;
    m_collidable = collidable ? 1 : 0;
  }

private:
  std::int32_t m_model = 0;
  TObjectPtr<CParticleAI> m_ai;
  std::uint8_t m_animated = 0;
  std::uint8_t m_obeySequenceFps = 0;
  std::int32_t m_numParticles = 1;
  std::int32_t m_numParticlesVariance = 0;
  std::uint8_t m_triesToCollide = 0;
  std::uint8_t m_collidable = 0;
};
