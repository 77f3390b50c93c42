/*
 * Turns elapsed time into bursts of projectiles. Begin draws a frequency and a phase; each
 * UpdateMotion then advances the envelopes and adds to an accumulator whose whole part is the
 * number of bursts due. Every burst walks all infos, and each info draws a count and spawns that
 * many particles, which are oriented, added to the owner's layer and given an AI clone. One sound
 * may follow, chosen from the totals the bursts added up. The draws share generators with other
 * code, so reordering them changes later results too.
 */
#include "ai/particles/ParticleSystemAI.h"

#include "ai/particles/DiskParticleStartPositionType.h"
#include "ai/particles/ParticleAI.h"
#include "ai/particles/ParticleInfo.h"
#include "ai/particles/ParticleStartPositionType.h"
#include "core/FastMath.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityProjectile.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"
#include "sound/SoundBank.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// More bursts than one step could ever spawn; only damaged data gets there.
constexpr float kMostBurstsPerStep = 1.0e6f;

// Looked up once at start-up, so HandleMessage only compares numbers.
const std::uint32_t kOnType = CMessageTypeRegistry::GetTypeId(CParticleSystemAI::kOnMessage);
const std::uint32_t kOffType = CMessageTypeRegistry::GetTypeId(CParticleSystemAI::kOffMessage);

// Null when the object's class has no property of that name or it is not an array. This class
// declares none itself, so the creatable class must register "Particles" and "Sounds" under
// exactly these names.
CArrayProperty* ArrayDescriptor(const CPersistentObject& object, const char* name)
{
  return dynamic_cast<CArrayProperty*>(object.GetClassInfo()->FindProperty(name));
}
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CParticleSystemAI, 4.0f, CLayerPartAI)

void CParticleSystemAI::DeclareProperties(CPropertyBuilder<CParticleSystemAI>&) {}

CParticleSystemAI::CParticleSystemAI() = default;
CParticleSystemAI::~CParticleSystemAI() = default;

std::uint32_t CParticleSystemAI::GetOnMessageType()
{
  return kOnType;
}

std::uint32_t CParticleSystemAI::GetOffMessageType()
{
  return kOffType;
}

void CParticleSystemAI::ResetProperties()
{
  CLayerPartAI::ResetProperties();
  // With a full accumulator the next enabled step can burst at once; Begin replaces it with a
  // random phase.
  m_burstAccumulator = 1.0f;
  m_enabled = 1;
  m_burstCount = 0;
}

CParticleStartPositionType* CParticleSystemAI::GetStartShape() const
{
  return m_startShape.Get();
}

void CParticleSystemAI::SetStartShape(CParticleStartPositionType* shape)
{
  m_startShape.Reset(shape);
}

CParticleInfo* CParticleSystemAI::GetParticleInfo(std::uint32_t index) const
{
  return index < m_infos.GetCount() ? m_infos[index].Get() : nullptr;
}

// Ownership passes in every case: when no slot can be appended the info is deleted, so the caller
// must not use its pointer afterwards unless the count has grown.
void CParticleSystemAI::AddParticleInfo(CParticleInfo* info)
{
  CArrayProperty* descriptor = ArrayDescriptor(*this, "Particles");
  auto* slot = descriptor != nullptr
                   ? static_cast<TObjectPtr<CParticleInfo>*>(descriptor->AppendElement(PropertyTarget(this)))
                   : nullptr;
  if (slot == nullptr) {
    delete info;
    return;
  }
  slot->Reset(info);
}

void CParticleSystemAI::AddSound(std::int32_t bankIndex)
{
  CArrayProperty* descriptor = ArrayDescriptor(*this, "Sounds");
  auto* slot =
      descriptor != nullptr ? static_cast<std::int32_t*>(descriptor->AppendElement(PropertyTarget(this))) : nullptr;
  if (slot != nullptr) {
    *slot = bankIndex;
  }
}

// --- Running ---

void CParticleSystemAI::DrawCurrentFrequency()
{
  // A frequency of 2 with variance 0.5 gives 1.5 to 2.5 bursts per unit of time.
  m_currentFrequency =
      m_burstFrequency + GetSharedFloatRandom().RandomFloat(-m_burstFrequencyVariance, m_burstFrequencyVariance);
}

void CParticleSystemAI::ResetEnvelopes()
{
  m_outerCone.Reset();
  m_innerCone.Reset();
  m_faceAngle.Reset();
  m_trajectory.Reset();
  m_speed.Reset();
  m_age.Reset();
}

void CParticleSystemAI::AdvanceEnvelopes(float step)
{
  m_outerCone.Advance(step);
  m_innerCone.Advance(step);
  m_faceAngle.Advance(step);
  m_trajectory.Advance(step);
  m_speed.Advance(step);
  m_age.Advance(step);
}

bool CParticleSystemAI::Begin(CLayerPart* owner)
{
  // The frequency is drawn before the phase. At 2 bursts per second, a phase of 0.3 reaches 1
  // after 0.7 / 2 = 0.35 seconds.
  DrawCurrentFrequency();
  // A random phase, so that emitters started together do not burst together.
  m_burstAccumulator = GetSharedFloatRandom().RandomFloat(0.0f, 1.0f);
  m_burstCount = 0;
  ResetEnvelopes();
  if (CParticleStartPositionType* shape = m_startShape.Get()) {
    shape->Reset(owner);
  }
  return true;
}

bool CParticleSystemAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // Begin leaves the enabled flag alone, so it is set here. "On" restarts the series even when the
  // emitter is already running; "Off" only stops it, keeping the count and envelopes as they are.
  if (message.GetType() == kOnType) {
    m_enabled = 1;
    Begin(owner);
  } else if (message.GetType() == kOffType) {
    m_enabled = 0;
  } else {
    return false;
  }
  message.SetHandled(true);
  return true;
}

void CParticleSystemAI::UpdateMotion(CLayerPart* owner, float step)
{
  if (m_enabled == 0 || owner == nullptr) {
    return;
  }
  // Envelopes advance on steps without a burst too, so they follow enabled time rather than
  // emissions. They stand still while the emitter is off.
  AdvanceEnvelopes(step);
  if (CParticleStartPositionType* shape = m_startShape.Get()) {
    shape->Advance(step);
  }
  if (m_currentFrequency == 0.0f) {
    // A frequency of 0 bursts at once: the line below brings the
    // accumulator to exactly 1.
    DrawCurrentFrequency();
    m_burstAccumulator = 1.0f - m_currentFrequency * step;
  }
  // From 0 with frequency 6 and step 0.25 the accumulator becomes 1.5, which rounds to 2 bursts
  // and leaves -0.5. The next step brings it to 1.0 and gives one burst: 3 in 0.5 seconds, so
  // rounding loses nothing over time.
  m_burstAccumulator += step * m_currentFrequency;
  // Written so that an accumulator that is not a number emits nothing.
  if (!(m_burstAccumulator >= 1.0f) || m_infos.GetCount() == 0) {
    return;
  }
  // The anchor is the owner's bare centre, while the origin includes the emitter's offsets. Both
  // are taken once and shared by all bursts of this step.
  SFloatPair anchor;
  owner->GetCenter(anchor);
  const SVector3 origin = GetEmitterOrigin(owner, m_faceAngle.GetValue());
  // Halves go to the even count; the accumulator may go down to -0.5.
  // A frequency from a damaged file must not overflow the conversions.
  const float rounded = std::min(std::nearbyint(m_burstAccumulator), kMostBurstsPerStep);
  auto bursts = static_cast<std::int64_t>(rounded);
  // Summed in 64 bits and capped, so a long-running unlimited emitter cannot wrap to a negative
  // count.
  m_burstCount = static_cast<std::int32_t>(std::min<std::int64_t>(m_burstCount + bursts, INT32_MAX));
  m_burstAccumulator -= rounded;
  const int maximum = GetMaxBursts();
  if (maximum != 0 && m_burstCount >= maximum) {
    // With a maximum of 10, 9 bursts done and 3 due, the count is now 12 and 3 - 2 = 1 burst
    // remains. If the limit was already passed, the result is zero or negative and the loop does
    // not run.
    bursts -= m_burstCount - maximum;
    m_enabled = 0;
  }
  std::uint64_t spawned = 0;
  std::uint64_t possible = 0;
  for (std::int64_t burst = 0; burst < bursts; ++burst) {
    for (std::uint32_t i = 0; i < m_infos.GetCount(); ++i) {
      if (const CParticleInfo* info = m_infos[i].Get()) {
        SpawnBurstOfInfo(owner, *info, anchor, origin, spawned, possible);
      }
    }
  }
  // Redrawn only after an emission, so the frequency holds steady between bursts. The draw comes
  // after those of the particles.
  DrawCurrentFrequency();
  PlayEmissionSound(owner, origin, spawned, possible);
}

void CParticleSystemAI::SpawnBurstOfInfo(CLayerPart* owner, const CParticleInfo& info, const SFloatPair& anchor,
                                         const SVector3& origin, std::uint64_t& spawned, std::uint64_t& possible)
{
  // The variance is declared from 0 up but not enforced: a negative one
  // counts by its size, rather than reversing the range into any integer.
  const auto variance = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::llabs(std::int64_t{info.GetNumParticlesVariance()}), INT32_MAX));
  // A count of 1 with variance 3 can draw from -2 to 4; negative draws become 0. The 64-bit sum
  // keeps large counts from overflowing before the clamp.
  const std::int64_t drawn = std::int64_t{info.GetNumParticles()} + GetSharedRandom().RandomRange(-variance, variance);
  const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(drawn, 0, INT32_MAX));
  // Counts the particles asked for, including any that SpawnParticle then fails to create. The
  // sound choice compares this with the largest count the info could draw.
  spawned += static_cast<std::uint64_t>(count);
  possible += static_cast<std::uint64_t>(std::max<std::int64_t>(0, std::int64_t{info.GetNumParticles()} + variance));
  for (std::int32_t i = 0; i < count; ++i) {
    SpawnParticle(owner, info, anchor, origin);
  }
}

// Until AddPart succeeds the new entity belongs to this method, so both failure paths delete it.
bool CParticleSystemAI::SpawnParticle(CLayerPart* owner, const CParticleInfo& info, const SFloatPair& anchor,
                                      const SVector3& origin)
{
  CLayerPart* creator = UseParticleAsShot() ? owner->GetRoot() : nullptr;
  CLayerPart* part = CreateEntityFromModel(info.GetModelIndex(), CEntityProjectile::GetStaticClassInfo(), creator);
  auto* particle = PersistentCast<CEntityProjectile>(part);
  CLayer* layer = owner->GetLayer();
  // Deletes the uncast pointer: the model may have produced an entity that is not a projectile.
  if (particle == nullptr || layer == nullptr) {
    delete part;
    return false;
  }
  // Registered before the layer accepts the particle, so a refusal must take it out of the record
  // before deleting it.
  layer->GetRecord().AddAlwaysUpdated(particle);

  CRandom& random = GetSharedFloatRandom();
  // The outer cone is a width added to the inner one, not an absolute angle: inner 10 and outer 20
  // give 10 to 30 degrees. Float draws run angle, speed, life, then the roll in GetConeDirection;
  // the shape draws last because it is given the direction.
  const float angle = (m_innerCone.GetValue() + random.RandomFloat(0.0f, m_outerCone.GetValue())) * kDegreesToRadians;
  const float speed = m_speed.GetValue() + random.RandomFloat(-m_speedVariance, m_speedVariance);
  const float lifetime = m_age.GetValue() + random.RandomFloat(-m_ageVariance, m_ageVariance);
  const SVector3 direction = GetConeDirection(angle);
  SVector3 offset;
  if (CParticleStartPositionType* shape = m_startShape.Get()) {
    shape->GetStartOffset(offset, direction);
  }
  const float trajectory = m_trajectory.GetValue();
  const float face = m_faceAngle.GetValue();
  // Direction and offset get the same tilt and turn, so the start shape stays aligned with the
  // cone. The origin is added only after turning because it is already in map coordinates.
  SVector3 velocity = OrientVector(owner, direction, face, trajectory);
  ScaleVector3(velocity, speed);
  SVector3 start = OrientVector(owner, offset, face, trajectory);
  AddVector3(start, origin);

  // Both start at the drawn life: the remaining one counts down.
  particle->SetShotDuration(lifetime);
  particle->SetRemainingLife(lifetime);
  particle->SetFlags(LayerPartActive | LayerPartVisible);
  particle->ClearFlags(LayerPartStationary);
  if (info.IsCollidable()) {
    particle->SetFlags(LayerPartCollideable);
  } else {
    particle->ClearFlags(LayerPartCollideable);
  }
  if (info.TriesToCollide()) {
    particle->SetFlags(LayerPartTriesToCollide);
  }
  if (!layer->AddPart(particle)) {
    layer->GetRecord().RemoveUpdateMonitor(particle);
    delete particle;
    return false;
  }
  particle->SetPosition(anchor.x, anchor.y);
  // The ground-plane offset is foreshortened by the map's view factor.
  particle->SetPendingPosition(start.x, origin.y + (start.y - origin.y) * CLayerPart::kInverseVerticalFactor);
  particle->SetRenderingHeight(static_cast<int>(std::lrint(start.z)));
  // Carries the particle from the anchor to its start, sweeping when it
  // tries to collide.
  particle->Update(0.0f);
  particle->SetVelocity(SMotionVector{velocity.x, velocity.y, velocity.z});
  // Attached last, so the info's AI takes no part in the zero-step update that places the
  // particle.
  AttachParticleAI(particle, info, origin);
  return true;
}

void CParticleSystemAI::AttachParticleAI(CLayerPart* particle, const CParticleInfo& info, const SVector3& origin)
{
  const CParticleAI* templateAI = info.GetAI();
  if (templateAI == nullptr) {
    return;
  }
  // Each particle gets its own copy, since the AI holds per-particle state such as the centre; the
  // info keeps the template.
  CPersistentObject* clone = templateAI->Clone();
  auto* ai = PersistentCast<CParticleAI>(clone);
  if (ai == nullptr) {
    delete clone;
    return;
  }
  const CParticleStartPositionType* shape = m_startShape.Get();
  // The values are set before AddAI, so the AI is complete when the particle receives it. Without
  // a shape the ratio is 1, as for a shape that does not override it.
  ai->SetCenter(origin);
  ai->SetAnimation(info.IsAnimated(), info.ObeysSequenceFps());
  ai->SetYToXRatio(shape != nullptr ? shape->GetYToXRatio() : 1.0f);
  particle->AddAI(ai);
}

void CParticleSystemAI::PlayEmissionSound(CLayerPart* owner, const SVector3& origin, std::uint64_t spawned,
                                          std::uint64_t possible)
{
  const std::uint32_t count = m_sounds.GetCount();
  CLayer* layer = owner->GetLayer();
  if (count == 0 || layer == nullptr) {
    return;
  }
  // By burst size, 4 sounds with 6 of 11 possible particles give 4 * 6 / 12 = 2, and a full 11
  // gives 44 / 12 = 3, the last index. The added 1 also prevents division by zero when nothing was
  // possible.
  std::uint32_t index = 0;
  if (ChooseSoundByBurst()) {
    // A burst larger than the infos' declared counts must not pick past
    // the end of the list.
    const std::uint64_t scaled = std::uint64_t{count} * spawned / (possible + 1u);
    index = static_cast<std::uint32_t>(std::min<std::uint64_t>(scaled, count - 1u));
  } else {
    index = static_cast<std::uint32_t>(GetSharedRandom().RandomRange(0, static_cast<std::int32_t>(count) - 1));
  }
  const std::int32_t bankIndex = m_sounds[index];
  CSoundBank& bank = GetSoundBank();
  // An entry outside the sound bank plays nothing, though a random choice has already used its
  // draw.
  if (bankIndex < 0 || bankIndex >= bank.GetCount()) {
    return;
  }
  layer->PlaySoundAt(bank.GetSample(bankIndex), SFloatPair{origin.x, origin.y}, 0);
}

// --- Geometry ---

SVector3 CParticleSystemAI::GetEmitterOrigin(CLayerPart* owner, float faceDegrees) const
{
  SFloatPair centre;
  owner->GetCenter(centre);
  SVector3 offset{static_cast<float>(GetXOffset()), static_cast<float>(GetYOffset()),
                  static_cast<float>(GetHeightOffset())};
  // Only entities contribute a height of their own; for other owners z is just the height offset.
  if (PersistentCast<CEntityBase>(owner) != nullptr) {
    offset.z += static_cast<float>(owner->GetHeightInt());
  }
  // Unless oriented to the owner, the offsets stay fixed in map directions and even the face angle
  // is ignored, whereas OrientVector always applies the face. The facing is in radians and is
  // added unconverted. Trajectory never tilts the offsets.
  if (OrientToParent()) {
    const float angle = owner->GetFacing() + faceDegrees * kDegreesToRadians;
    const float cosine = FastCos(angle);
    const float sine = FastSin(angle);
    // Builds a new vector because both results need the old x and y: (10, 0) turned by 90 degrees
    // becomes (0, 10).
    offset = SVector3{cosine * offset.x - sine * offset.y, cosine * offset.y + sine * offset.x, offset.z};
  }
  return SVector3{centre.x + offset.x, centre.y + offset.y, offset.z};
}

SVector3 CParticleSystemAI::GetConeDirection(float angle) const
{
  // The angle is in radians. The roll is drawn even at angle 0, where it has no effect, so each
  // call uses one draw.
  const float roll = GetSharedFloatRandom().RandomFloat(-kFastPi, kFastPi);
  const float sine = FastSin(angle);
  return SVector3{FastCos(angle), sine * FastSin(roll), -sine * FastCos(roll)};
}

SVector3 CParticleSystemAI::OrientVector(CLayerPart* owner, const SVector3& local, float faceDegrees,
                                         float trajectoryDegrees) const
{
  // Negated so that a positive trajectory points up: at 90 degrees, local (1, 0, 0) becomes (0, 0,
  // 1).
  const float tilt = trajectoryDegrees * -kDegreesToRadians;
  float turn = faceDegrees * kDegreesToRadians;
  if (OrientToParent() && owner != nullptr) {
    turn += owner->GetFacing();
  }
  const float cosTilt = FastCos(tilt);
  const float sinTilt = FastSin(tilt);
  // Tilt comes before turn. The other way round, the tilt would act about a fixed map axis instead
  // of the emitter's own, and the aim would change with the facing.
  const float x1 = cosTilt * local.x + sinTilt * local.z;
  const float z1 = cosTilt * local.z - sinTilt * local.x;
  const float cosTurn = FastCos(turn);
  const float sinTurn = FastSin(turn);
  return SVector3{cosTurn * x1 - sinTurn * local.y, sinTurn * x1 + cosTurn * local.y, z1};
}

void CParticleSystemAI::DrawDebugCone(CLayerPart* owner, CFrameInterface* frame, const SVector3& origin,
                                      float coneDegrees, const CColor& colour)
{
  constexpr float kConeLength = 50.0f;
  const float cone = coneDegrees * kDegreesToRadians;
  const float radius = kConeLength * FastSin(cone);
  // The 50 units run along the cone's slanted side, so a 30 degree cone has its ring 43.3 along
  // the axis with radius 25. Both values shrink or grow with the angle while the edges keep their
  // length.
  const SVector3 centre{kConeLength * FastCos(cone), 0.0f, 0.0f};
  CParticleStartPositionType::DrawLocalLine(frame, owner, this, origin, SVector3{}, centre, colour);
  CDiskParticleStartPositionType::DrawRing(owner, frame, this, origin, centre, radius, 1.0f, colour);
  // The edges at rolls of 90 and 270 degrees, back to the origin.
  for (const float side : {1.0f, -1.0f}) {
    const SVector3 edge{centre.x, side * radius, 0.0f};
    CParticleStartPositionType::DrawLocalLine(frame, owner, this, origin, edge, SVector3{}, colour);
  }
}
