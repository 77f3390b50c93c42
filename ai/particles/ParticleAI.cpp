/*
 * Plays a particle's animation over its life and decides which parts it may hit. Each motion step
 * calls the virtual UpdateAnimation, which asks FrameFromAge for a frame and sets it on the owner.
 * The emitter fills in centre, flags and ratio through the setters; this base stores centre and
 * ratio without using them itself.
 */
#include "ai/particles/ParticleAI.h"

#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityProjectile.h"
#include "graphics/RotationSequence.h"

#include <cmath>

IMPLEMENT_PERSISTENT_ABSTRACT(CParticleAI, 2.0f, CLayerPartAI)

void CParticleAI::DeclareProperties(CPropertyBuilder<CParticleAI>& p)
{
  p.Float("X Center Pos", &CParticleAI::m_centerX, 0.0f, 0);
  p.Float("Y Center Pos", &CParticleAI::m_centerY, 0.0f, 0);
  p.Float("Z Center Pos", &CParticleAI::m_centerZ, 0.0f, 0);
  p.Byte("Animated", &CParticleAI::m_animated, 0, 0);
  p.Byte("Obey Sequence FPS", &CParticleAI::m_obeySequenceFps, 0, 0);
  p.Float("Y To X Ratio", &CParticleAI::m_yToXRatio, 0.0f, 0);
}

void CParticleAI::UpdateMotion(CLayerPart* owner, float step)
{
  if (PersistentCast<CEntityMovable>(owner) != nullptr) {
    UpdateAnimation(owner, step);
  }
}

// With either part missing there are no creators to compare, so the collision is allowed.
bool CParticleAI::AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D*)
{
  if (mover == nullptr || owner == nullptr) {
    return true;
  }
  return mover->GetCreatedBy() != owner->GetCreatedBy();
}

void CParticleAI::SetCenter(const SVector3& center)
{
  m_centerX = center.x;
  m_centerY = center.y;
  m_centerZ = center.z;
}

void CParticleAI::SetAnimation(bool animated, bool obeySequenceFps)
{
  m_animated = animated ? 1 : 0;
  m_obeySequenceFps = obeySequenceFps ? 1 : 0;
}

void CParticleAI::SetYToXRatio(float ratio)
{
  m_yToXRatio = ratio;
}

bool CParticleAI::UpdateAnimation(CLayerPart* owner, float)
{
  float frame = 0.0f;
  // The downcast below relies on FrameFromAge returning true only for a projectile owner.
  if (m_animated != 0 && FrameFromAge(owner, m_obeySequenceFps != 0, frame)) {
    static_cast<CEntityAnimated*>(owner)->SetCurrentFrame(frame);
  }
  return true;
}

// With 8 frames, a life of 2 and 1.5 left, 0.5 has elapsed: played over the life that is frame 8 *
// 0.5 / 2 = 2. At 20 frames per second it is 10, wrapped by fmod to 2. An owner without a sequence
// still returns true, with frame 0.
bool CParticleAI::FrameFromAge(CLayerPart* owner, bool obeySequenceFps, float& frame)
{
  auto* projectile = PersistentCast<CEntityProjectile>(owner);
  if (projectile == nullptr) {
    return false;
  }
  const float initial = projectile->GetShotDuration();
  const float elapsed = initial - projectile->GetRemainingLife();
  const CRotationSequence* sequence = projectile->GetCurrentSequence();
  const float frames = sequence != nullptr ? static_cast<float>(sequence->GetFramesPerRotation()) : 0.0f;
  frame = 0.0f;
  if (frames <= 0.0f) {
    return true;
  }
  if (obeySequenceFps) {
    frame = std::fmod(sequence->GetFramesPerSecond() * elapsed, frames);
  } else if (initial != 0.0f) {
    // A particle without a time limit has no age to play over: it keeps
    // frame 0 rather than dividing by its zero life.
    frame = frames * elapsed / initial;
  }
  return true;
}
