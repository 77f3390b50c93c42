/*
 * Makes a movable particle fall, bounce and, if asked, advance its frames by the distance covered.
 * OnAttach turns the gravity setting into a constant that UpdateMotion applies again on every
 * call. Update then looks at the height: below 0 it calls OnGroundContact, otherwise it plays a
 * pending bounce sound. The flag between those two steps carries a bounce over to the first update
 * that finds the particle back at or above the ground.
 */
#include "ai/particles/GravityParticleAI.h"

#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityProjectile.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/LayerPart.h"
#include "sound/SoundBank.h"

#include <cmath>

namespace
{
CNamedList* GameSoundList()
{
  return &GetSoundBank();
}

float Length3(float x, float y, float z)
{
  return std::sqrt(x * x + y * y + z * z);
}
} // namespace

IMPLEMENT_PERSISTENT(CGravityParticleAI, 3.0f, CParticleAI)

void CGravityParticleAI::DeclareProperties(CPropertyBuilder<CGravityParticleAI>& p)
{
  p.Float("Gravity", &CGravityParticleAI::m_gravity, 9.8f, 1, -100.0f, 100.0f);
  p.Enum("Bounce Sound", &CGravityParticleAI::m_bounceSound, &GameSoundList);
  p.Byte("Use Velocity to Advance Frames", &CGravityParticleAI::m_useVelocityForFrames, 0);
  p.Byte("Bounced Last Frame", &CGravityParticleAI::m_bouncedLastFrame, 0, 0);
  p.Float("Gravity Constant", &CGravityParticleAI::m_gravityConstant, 0.0f, 0);
}

void CGravityParticleAI::OnAttach(CLayerPart* owner)
{
  if (PersistentCast<CEntityMovable>(owner) != nullptr) {
    // Worked out on attaching, so UpdateMotion goes on using this value if the gravity setting
    // changes later.
    m_gravityConstant = m_gravity * kGravityScale;
    ApplyGravity(owner);
  }
}

void CGravityParticleAI::UpdateMotion(CLayerPart* owner, float)
{
  if (PersistentCast<CEntityMovable>(owner) != nullptr) {
    ApplyGravity(owner);
  }
}

void CGravityParticleAI::ApplyGravity(CLayerPart* owner) const
{
  auto* movable = static_cast<CEntityMovable*>(owner);
  // The whole acceleration is replaced, so one set elsewhere lasts only until the next call. The
  // cast above is unchecked; callers must have tested the owner as movable.
  movable->SetAcceleration(SMotionVector{0.0f, 0.0f, -m_gravityConstant});
}

void CGravityParticleAI::Update(CLayerPart* owner, float step)
{
  if (PersistentCast<CEntityMovable>(owner) == nullptr || (owner->GetFlags() & LayerPartTriesToCollide) == 0) {
    return;
  }
  UpdateAnimation(owner, step);
  if (owner->GetHeight() < 0.0f) {
    OnGroundContact(owner);
    return;
  }
  if (m_bouncedLastFrame != 0) {
    // Heard once the particle is back up, not on every step it spends in
    // the ground.
    owner->PlaySound(m_bounceSound);
    m_bouncedLastFrame = 0;
  }
}

bool CGravityParticleAI::UpdateAnimation(CLayerPart* owner, float step)
{
  if (m_useVelocityForFrames == 0) {
    return CParticleAI::UpdateAnimation(owner, step);
  }
  auto* projectile = PersistentCast<CEntityProjectile>(owner);
  const CRotationSequence* sequence = projectile != nullptr ? projectile->GetCurrentSequence() : nullptr;
  // A sequence of no speed would take a division by zero: it stands still.
  if (sequence == nullptr || sequence->GetFramesPerSecond() == 0.0f) {
    return true;
  }
  float vx = 0.0f;
  float vy = 0.0f;
  projectile->GetVelocity(vx, vy);
  // Only speed over the ground counts: velocity (30, 40) for a step of 0.1 rolls 5, which at a
  // sequence value of 10 moves on half a frame.
  const float rolled = std::sqrt(vx * vx + vy * vy) * step;
  projectile->SetCurrentFrame(projectile->GetCurrentFrame() + rolled / sequence->GetFramesPerSecond());
  return true;
}

void CGravityParticleAI::OnGroundContact(CLayerPart* owner)
{
  auto* entity = PersistentCast<CEntityMovable>(owner);
  if (entity == nullptr) {
    return;
  }
  SMotionVector& velocity = *entity->GetVelocityRecord();
  // A particle already rising keeps its velocity and is just put back at height 0; reversing it
  // again would drive it down.
  if (velocity.z < 0.0f) {
    const CModel* model = entity->GetModel();
    const float factor = model != nullptr ? model->GetBounceFactor() : 1.0f;
    const float friction = model != nullptr ? model->GetBounceFriction() : 0.0f;
    const float minimumFriction = model != nullptr ? model->GetMinBounceFriction() : 0.1f;
    const float minimumBounce = model != nullptr ? model->GetMinBounce() : 0.1f;
    SMotionVector tangential{velocity.x * (1.0f - friction), velocity.y * (1.0f - friction), 0.0f};
    if (Length3(tangential.x, tangential.y, 0.0f) < minimumFriction) {
      tangential = SMotionVector{};
    }
    const float normal = velocity.z * factor;
    const float rebound = -velocity.z * factor;
    velocity = tangential;
    // A weak rebound is dropped, and z stays at the 0 of the tangential part. With a fall of -4, a
    // factor of 0.5 and a minimum of 0.1, the particle leaves at 2.
    if (std::fabs(normal) > minimumBounce) {
      velocity.z = rebound;
    }
  }
  entity->SetRenderingHeight(0);
  entity->SetRenderingHeightFloat(0.0f);
  m_bouncedLastFrame = 1;
}
