/*
 * Adds an overlay animation to the base class's warp. Begin attaches the overlay and sets its
 * first frame from the entity's facing. Update lets the base class advance the clock and then
 * picks the overlay frame from the elapsed time. The connected entity is kept by the base class,
 * and the clean-up here depends on it.
 */
#include "entities/orvane/OrvaneQuellorEffectBehavior.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/RotationSequence.h"
#include "kernel/effects/SimpleOverlayEffect.h"

IMPLEMENT_PERSISTENT(COrvaneQuellorEffectBehavior, 1.0f, COrvaneWarpEffectBehavior)

namespace
{
// Only sequences of four facings map onto the overlay's blocks.
constexpr std::uint32_t kQuellorFacings = 4;
} // namespace

void COrvaneQuellorEffectBehavior::DeclareProperties(CPropertyBuilder<COrvaneQuellorEffectBehavior>& p)
{
  using C = COrvaneQuellorEffectBehavior;
  p.Object("Warp Overlay Effect", &C::m_overlay, CSimpleOverlayEffect::GetStaticClassInfo());
  p.Int("Num Rotations", &C::m_numRotations, 1, 1, 1, 100);
}

COrvaneQuellorEffectBehavior::~COrvaneQuellorEffectBehavior()
{
  // Has to happen in this destructor: when the base destructor disconnects, m_overlay has already
  // been destroyed.
  RemoveOverlayFromConnected();
}

void COrvaneQuellorEffectBehavior::SetOverlay(CSimpleOverlayEffect* overlay)
{
  m_overlay.Reset(overlay);
}

CSimpleOverlayEffect* COrvaneQuellorEffectBehavior::GetOverlay() const
{
  return m_overlay.Get();
}

void COrvaneQuellorEffectBehavior::RemoveOverlayFromConnected()
{
  if (CEntityAnimated* entity = ConnectedEntity()) {
    entity->RemoveRenderEffect(m_overlay.Get());
  }
}

std::uint32_t COrvaneQuellorEffectBehavior::GetStartFrame(const CEntityAnimated& entity,
                                                          const CSimpleOverlayEffect& overlay)
{
  const CRotationSequence* sequence = entity.GetCurrentSequence();
  if (sequence == nullptr || sequence->GetRotations() != kQuellorFacings) {
    return 0;
  }
  std::uint32_t rotation = sequence->GetRotationForAngle(entity.GetFacing());
  if (sequence->GetRotationalOffset() < 0.0f) {
    // Rotation 0 wraps round to 3, which keeps the unsigned value from going below zero.
    rotation = rotation == 0 ? kQuellorFacings - 1 : rotation - 1;
  }
  const auto frames = static_cast<std::uint32_t>(overlay.GetFrameCount());
  // Multiplying first loses less to rounding: for 10 frames, rotation 3 gives 30 / 4 = 7, where 10
  // / 4 * 3 would give 6.
  return rotation * frames / kQuellorFacings;
}

bool COrvaneQuellorEffectBehavior::Begin(CEntityAnimated* entity)
{
  COrvaneWarpEffectBehavior::Begin(entity);
  if (CSimpleOverlayEffect* overlay = m_overlay.Get(); overlay != nullptr && entity != nullptr) {
    entity->AddRenderEffect(overlay);
    overlay->SetCurrentFrame(static_cast<int>(GetStartFrame(*entity, *overlay)));
  }
  return true;
}

bool COrvaneQuellorEffectBehavior::Update(float step, CEntityAnimated* entity)
{
  CSimpleOverlayEffect* overlay = m_overlay.Get();
  // When the base returns false it has already disconnected, so RemoveOverlayFromConnected would
  // find no entity; the overlay is taken off the one passed in.
  if (!COrvaneWarpEffectBehavior::Update(step, entity)) {
    if (entity != nullptr) {
      entity->RemoveRenderEffect(overlay);
    }
    return false;
  }
  if (overlay == nullptr || entity == nullptr) {
    return true;
  }
  const int frames = overlay->GetFrameCount();
  const float played = overlay->GetFrameRate() * GetCurWarpTime();
  // A count of 0 or less is taken as 1, so the division below cannot be by zero.
  const int rotations = m_numRotations > 0 ? m_numRotations : 1;
  // With 16 frames in 4 rotations a block has 4 frames. At 8 frames a second, 0.25 seconds shows
  // the start frame plus 2, and from 0.5 seconds on the overlay is set to frame 17.
  if (played >= static_cast<float>(frames / rotations)) {
    overlay->SetCurrentFrame(frames + 1);
  } else {
    overlay->SetCurrentFrame(static_cast<int>(GetStartFrame(*entity, *overlay)) + static_cast<int>(played));
  }
  return true;
}

void COrvaneQuellorEffectBehavior::End(CEntityAnimated* entity)
{
  // Comes before the base's End, which forgets the entity that the overlay has to be taken off.
  RemoveOverlayFromConnected();
  COrvaneWarpEffectBehavior::End(entity);
}
