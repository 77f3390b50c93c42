/*
 * Holds the settings for one kind of spawned particle and owns the AI template that goes with it.
 * The emitter reads the counts, flags and model for each burst and clones the template for every
 * particle, so the template itself is never attached.
 */
#include "ai/particles/ParticleInfo.h"

#include "ai/particles/ParticleAI.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT(CParticleInfo, 3.0f, CPersistentObject)

void CParticleInfo::DeclareProperties(CPropertyBuilder<CParticleInfo>& p)
{
  p.AddDescriptor(
      new CIndexEnumProperty("Model", CFieldAccess::Of(&CParticleInfo::m_model), 4, &GetModelTableList, 1, false));
  p.Object("AI", &CParticleInfo::m_ai, CParticleAI::GetStaticClassInfo());
  p.Byte("Animated", &CParticleInfo::m_animated, 0);
  p.Byte("Obey Sequence FPS", &CParticleInfo::m_obeySequenceFps, 0);
  p.Byte("Tries To Collide", &CParticleInfo::m_triesToCollide, 0).AlternateName("Particle Collides");
  p.Byte("Collidable", &CParticleInfo::m_collidable, 0);
  // The emitter does not rely on the declared range: it clamps the drawn count at 0.
  p.Int("Num Particles", &CParticleInfo::m_numParticles, 1, 1, 0, 1000);
  p.Int("Num Particles Variance", &CParticleInfo::m_numParticlesVariance, 0, 1, 0, 1000);
}

CParticleInfo::CParticleInfo() = default;
CParticleInfo::~CParticleInfo() = default;

void CParticleInfo::ResetProperties()
{
  m_model = 0;
  m_ai.Reset();
  CPersistentObject::ResetProperties();
}

CParticleAI* CParticleInfo::GetAI() const
{
  return m_ai.Get();
}

void CParticleInfo::SetAI(CParticleAI* ai)
{
  // Null is allowed and leaves the info without a template; its particles then get no AI from it.
  m_ai.Reset(ai);
}
