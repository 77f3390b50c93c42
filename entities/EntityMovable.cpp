/*
 * Moves an entity in two stages and answers questions about the way ahead of it. PreUpdate turns
 * acceleration into velocity and velocity into a pending position; Update then animates the entity
 * and carries it there, by a swept move if it tries to collide or directly if not. Between the two
 * stages, the current and the pending position are the ends of the motion that FillMotion
 * describes. The line and shape tests only ask the layer's record and do not move the entity.
 */
#include "entities/EntityMovable.h"

#include "core/FastMath.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"

#include <cfloat>
#include <cmath>

namespace
{

// A float component of one of the entity's vectors (velocity, acceleration,
// came-from position), reached as a property field.
template <auto Vector, auto Component> CFieldAccess ComponentOf()
{
  CFieldAccess access;
  // The void pointer is taken as a CPersistentObject first and only then cast down to
  // CEntityMovable; casting straight to CEntityMovable could give a wrong address if that base
  // does not sit at the object's start.
  access.reach = [](void* object, const CFieldAccess&) -> void* {
    auto* entity = static_cast<CEntityMovable*>(static_cast<CPersistentObject*>(object));
    return &(entity->*Vector.*Component);
  };
  return access;
}

CFloatProperty* ComponentProperty(const char* name, const CFieldAccess& access)
{
  return new CFloatProperty(name, nullptr, access, 4, 1, 0.0f, -FLT_MAX, FLT_MAX, 1.0f);
}

// Sets a flag bit for the life of the scope without the flag-change hooks:
// the line tests leave their own entity out this way, and nothing else may
// see the bit change.
class CTemporaryFlag
{
public:
  CTemporaryFlag(std::uint32_t& flags, std::uint32_t bit) : m_flags(flags), m_bit(bit), m_before(flags & bit)
  {
    m_flags |= bit;
  }
  // Puts back only this one bit, to what it was before: a bit already set stays set, and changes
  // made to other bits meanwhile are kept.
  ~CTemporaryFlag() { m_flags = (m_flags & ~m_bit) | m_before; }
  CTemporaryFlag(const CTemporaryFlag&) = delete;
  CTemporaryFlag& operator=(const CTemporaryFlag&) = delete;

private:
  std::uint32_t& m_flags;
  std::uint32_t m_bit;
  std::uint32_t m_before;
};

} // namespace

IMPLEMENT_PERSISTENT(CEntityMovable, 6.0f, CEntityAnimated)

void CEntityMovable::DeclareProperties(CPropertyBuilder<CEntityMovable>& p)
{
  // Unnamed: binary forms carry the pending position; in the text form the
  // position's setters bring it along.
  p.Float("", &CEntityMovable::m_pendingX);
  p.Float("", &CEntityMovable::m_pendingY);
  p.String("From/Came From Map", &CEntityMovable::m_cameFromMap);
  p.AddDescriptor(ComponentProperty("From/Came From Position X",
                                    ComponentOf<&CEntityMovable::m_cameFromPosition, &SFloatPair::x>()));
  p.AddDescriptor(ComponentProperty("From/Came From Position Y",
                                    ComponentOf<&CEntityMovable::m_cameFromPosition, &SFloatPair::y>()));
  p.Float("Friction", &CEntityMovable::m_friction, 0.0f);
  p.AddDescriptor(ComponentProperty("Velocity X", ComponentOf<&CEntityMovable::m_velocity, &SMotionVector::x>()))
      .Unit("Pixels Per Second");
  p.AddDescriptor(ComponentProperty("Velocity Y", ComponentOf<&CEntityMovable::m_velocity, &SMotionVector::y>()))
      .Unit("Pixels Per Second");
  p.AddDescriptor(
      ComponentProperty("Acceleration X", ComponentOf<&CEntityMovable::m_acceleration, &SMotionVector::x>()));
  p.AddDescriptor(
      ComponentProperty("Acceleration Y", ComponentOf<&CEntityMovable::m_acceleration, &SMotionVector::y>()));
}

CEntityMovable::CEntityMovable() = default;
CEntityMovable::~CEntityMovable() = default;

// --- Steps ---

bool CEntityMovable::IsFreeToMove() const
{
  // One comparison for two conditions: the masked flags equal Active only when Active is set and
  // Stationary is not.
  return (GetFlags() & (LayerPartActive | LayerPartStationary)) == LayerPartActive;
}

void CEntityMovable::PreUpdate(float step)
{
  if (IsFreeToMove()) {
    RunMotionStep(step);
  }
  CLayerPart::PreUpdate(step);
}

// Velocity is updated before it is used: with velocity 10, acceleration 20, friction 0.1 and a
// step of 0.5, it rises to 20, drops to 18 and moves the pending position by 9. Height has no
// pending value and changes here at once.
void CEntityMovable::RunMotionStep(float step)
{
  m_velocity.x += m_acceleration.x * step;
  m_velocity.y += m_acceleration.y * step;
  m_velocity.z += m_acceleration.z * step;
  // Acceleration lasts for one step, so a steady push has to be set or added again before each
  // one.
  m_acceleration = SMotionVector{};
  // Once per step, whatever its length: the data's friction values were
  // tuned to the fixed step.
  m_velocity.x -= m_velocity.x * m_friction;
  m_velocity.y -= m_velocity.y * m_friction;
  m_velocity.z -= m_velocity.z * m_friction;
  m_pendingX += m_velocity.x * step;
  m_pendingY += m_velocity.y * step;
  SetRenderingHeightFloat(GetHeight() + m_velocity.z * step);
}

void CEntityMovable::Update(float step)
{
  UpdateMovable(step);
}

void CEntityMovable::UpdateMovable(float step)
{
  if ((GetFlags() & LayerPartActive) == 0) {
    return;
  }
  CEntityAnimated::Update(step);
  // The flags are read again here, so an animation update that makes the entity stationary also
  // holds back this move.
  if ((GetFlags() & LayerPartStationary) == 0) {
    MoveToPendingPosition();
  }
}

// Without a layer there is nothing to sweep against, so the position is set directly even if the
// entity tries to collide.
void CEntityMovable::MoveToPendingPosition()
{
  CLayer* layer = GetLayer();
  if ((GetFlags() & LayerPartTriesToCollide) != 0 && layer != nullptr) {
    CSweepHit hit;
    InitHitFraction(hit);
    layer->GetRecord().MoveEntity(this, hit, &CharactersDoNotCollide);
    return;
  }
  SetPosition(m_pendingX, m_pendingY);
}

// --- Position ---

void CEntityMovable::SetPendingPosition(float x, float y)
{
  m_pendingX = x;
  m_pendingY = y;
}

void CEntityMovable::SetPosition(float x, float y)
{
  // The pending position follows a direct placement even when the place is unchanged; otherwise
  // the next update would carry the entity on to the old target.
  m_pendingX = x;
  m_pendingY = y;
  if (x == m_x && y == m_y) {
    return;
  }
  CRotationSequence* sequence = GetCurrentSequence();
  if (sequence == nullptr || !sequence->HasFrameDeltas()) {
    CEntityBase::SetPosition(x, y);
    return;
  }
  // The figure of a whole frame stands still while the position moves on
  // between frames: it is drawn where the frame's delta puts it.
  m_x = x;
  m_y = y;
  SFloatPair delta;
  sequence->GetFrameDelta(delta, static_cast<std::uint32_t>(GetRotationIndex(sequence)), GetCurrentFrame(),
                          static_cast<float>(GetCurrentFrameIndex()), 0);
  // Rounds down, also below zero: 10.2 with a delta of 1.5 gives 11, and a sum of -0.5 gives -1.
  // The exact position stays in m_x and m_y.
  m_xInt = FloorToInt(x + delta.x);
  m_yInt = FloorToInt(y + delta.y);
  m_cachedBounds = CRect{};
  UpdatePlacement();
}

void CEntityMovable::SetCameFrom(const char* map, const SFloatPair& position)
{
  m_cameFromMap = map;
  m_cameFromPosition = position;
}

// --- Velocity and acceleration ---

void CEntityMovable::SetVelocity(float x, float y)
{
  m_velocity.x = x;
  m_velocity.y = y;
}

void CEntityMovable::SetSpeedAlongFacing(float speed)
{
  const float facing = GetFacing();
  m_velocity.x = FastCos(facing) * speed;
  m_velocity.y = FastSin(facing) * speed;
}

void CEntityMovable::AddVelocity(const SMotionVector& velocity)
{
  m_velocity.x += velocity.x;
  m_velocity.y += velocity.y;
  m_velocity.z += velocity.z;
}

void CEntityMovable::AddVelocity(float x, float y)
{
  m_velocity.x += x;
  m_velocity.y += y;
}

void CEntityMovable::GetVelocity(float& x, float& y) const
{
  x = m_velocity.x;
  y = m_velocity.y;
}

void CEntityMovable::GetDirection(SFloatPair& direction) const
{
  direction = SFloatPair{m_velocity.x, m_velocity.y};
  if (m_velocity.x == 0.0f || m_velocity.y == 0.0f) {
    return;
  }
  const float speed = std::sqrt(m_velocity.x * m_velocity.x + m_velocity.y * m_velocity.y);
  const float facingX = std::cos(GetFacing());
  const float facingY = std::sin(GetFacing());
  // With both components non-zero, the velocity is projected on the facing: (3, 4) with facing 0
  // has speed 5 and gives 5 * (3 / 5) = 3, so the result is (3, 0). It is not a unit vector, and
  // moving against the facing makes it point backwards.
  const float along = speed * (facingX * m_velocity.x / speed + facingY * m_velocity.y / speed);
  direction = SFloatPair{facingX * along, facingY * along};
}

void CEntityMovable::SetAcceleration(float x, float y)
{
  m_acceleration.x = x;
  m_acceleration.y = y;
}

// Pushes add up until RunMotionStep spends the sum, whereas SetAcceleration discards the x and y
// gathered so far.
void CEntityMovable::AddAcceleration(const SMotionVector& acceleration)
{
  m_acceleration.x += acceleration.x;
  m_acceleration.y += acceleration.y;
  m_acceleration.z += acceleration.z;
}

void CEntityMovable::AddAcceleration(float x, float y)
{
  m_acceleration.x += x;
  m_acceleration.y += y;
}

void CEntityMovable::GetAcceleration(float& x, float& y) const
{
  x = m_acceleration.x;
  y = m_acceleration.y;
}

// --- Collision ---

bool CEntityMovable::GetMotion(CSegment2D& motion)
{
  return FillMotion(motion, 0);
}

bool CEntityMovable::FillMotion(CSegment2D& motion, int heightClass)
{
  // Collisions are reported, so that what a movable entity runs into hears
  // of it (and takes its collision damage).
  motion = CSegment2D(heightClass, true);
  // The ends are where the entity is and where it is due to go, so the segment is meaningful after
  // the motion step and before the move.
  const bool moves = motion.SetEnds(SFloatPair{m_x, m_y}, SFloatPair{m_pendingX, m_pendingY});
  const SFloatPair velocity{m_velocity.x, m_velocity.y};
  if (const CModel* model = GetModel()) {
    motion.SetHitInfo(velocity, GetBounceFactor(), model->GetMinBounce(), model->GetBounceFriction(),
                      model->GetMinBounceFriction());
  } else {
    motion.SetHitInfo(velocity, 1.0f, 0.1f, 0.0f, 0.1f);
  }
  return moves;
}

float CEntityMovable::GetBounceFactor() const
{
  const CModel* model = GetModel();
  return model != nullptr ? model->GetBounceFactor() : 1.0f;
}

void CEntityMovable::ApplyCollisionVelocity(const CSweepHit& hit)
{
  m_velocity.x = hit.velocity.x;
  m_velocity.y = hit.velocity.y;
}

bool CEntityMovable::CanMoveTo(const SFloatPair& point)
{
  const CPolygon2D* shape = GetShape();
  CLayer* layer = GetLayer();
  if (shape == nullptr || layer == nullptr) {
    // Without a shape or a layer there is nothing to sweep, so every point counts as reachable.
    return true;
  }
  SFloatPair origin;
  GetShapeOrigin(origin);
  CSegment2D segment(SFloatPair{m_x, m_y}, point, 0, false);
  return !layer->GetRecord().SweepShape(*shape, origin, segment, nullptr, nullptr, this, 0, 0, nullptr);
}

bool CEntityMovable::TraceFromCentre(const SFloatPair& to, const SFloatPair* offset, SweepFilterFunction filter,
                                     int queryValue, CSweepHit* hit, CLayerPart** partHit)
{
  CLayer* layer = GetLayer();
  if (layer == nullptr) {
    // No layer means no hit, so IsLineClear then answers true while HasLineOfSightTo answers
    // false.
    return false;
  }
  SFloatPair from;
  GetCenter(from);
  if (offset != nullptr) {
    from = AddPoint2D(from, *offset);
  }
  CSegment2D segment(from, to, queryValue, false);
  // A named object, so that the bit stays set through the trace in the return statement and is
  // restored after it.
  const CTemporaryFlag excluded(m_flags, LayerPartTemporarilyExcluded);
  // The entity stands in the mover's place, so that the pair filter sees it.
  return layer->GetRecord().TraceLine(from, segment, hit, partHit, 0, 0, this, filter);
}

bool CEntityMovable::IsLineClear(const SFloatPair& point, SweepFilterFunction filter, int queryValue,
                                 const SFloatPair* offset)
{
  return !TraceFromCentre(point, offset, filter, queryValue, nullptr, nullptr);
}

bool CEntityMovable::HasLineOfSightTo(CLayerPart* target, SweepFilterFunction filter, const SFloatPair* targetOffset,
                                      int queryValue, const SFloatPair* ownOffset)
{
  if (target == nullptr || !target->IsVisibleTo(this)) {
    return false;
  }
  SFloatPair to;
  target->GetCenter(to);
  if (targetOffset != nullptr) {
    to = AddPoint2D(to, *targetOffset);
  }
  CSweepHit hit;
  InitHitFraction(hit);
  CLayerPart* partHit = nullptr;
  // The trace has to end on the target itself: a nearer part makes partHit differ, and a trace
  // that hits nothing also counts as no sight.
  return TraceFromCentre(to, ownOffset, filter, queryValue, &hit, &partHit) && partHit == target;
}

void CEntityMovable::GetSweptBounds(const CSegment2D& segment, CRect& bounds)
{
  bounds = CRect{};
  GetBounds(bounds, ShapeKindShape, 0);
  segment.GrowRect(bounds);
}

// --- Filters ---

bool PlayersDoNotBlock(CLayerPart* mover, CLayerPart* part)
{
  const CGameContext* game = mover != nullptr ? mover->GetGameContext() : nullptr;
  const std::uint32_t player = game != nullptr ? game->GetPlayerCategoryMask() : 0;
  if (player == 0 || mover == nullptr || part == nullptr) {
    return true;
  }
  // False only when both carry a player bit, not necessarily the same one: mask 6, mover 2 and
  // part 4 give false, while mover 2 and part 8 give true.
  return (mover->GetFlags() & player) == 0 || (part->GetFlags() & player) == 0;
}

bool CharactersDoNotCollide(CLayerPart* mover, CLayerPart* part)
{
  // False only when both are characters; one character and one other part still give true.
  return PersistentCast<CEntityCharacter>(mover) == nullptr || PersistentCast<CEntityCharacter>(part) == nullptr;
}
