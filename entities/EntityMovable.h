#pragma once
// CEntityMovable: the animated entity that moves by itself. Each step its
// acceleration feeds its velocity, its friction slows it, and the velocity
// carries a pending position on; the update then brings the entity there,
// through the layer's collision sweep when it tries to collide. The vertical
// component of velocity and acceleration changes the rendering height. It
// also answers the line tests for sight and free movement, and remembers the
// map it came from.

#include "core/RefString.h"
#include "entities/EntityAnimated.h"
#include "kernel/map/LayerSaveData.h"

class CSegment2D;
struct CRect;

// A velocity or an acceleration: z is the rate of change of the rendering
// height.
struct SMotionVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class CEntityMovable : public CEntityAnimated
{
  DECLARE_PERSISTENT(CEntityMovable)
public:
  CEntityMovable();
  ~CEntityMovable() override;

  // --- CLayerPart and entity operations ---
  // The motion step, then the AIs' motion hooks and the children.
  void PreUpdate(float step) override;
  // Only while Active: the animated entity's update, then the move.
  void Update(float step) override;
  void SetPosition(float x, float y) override;
  bool GetMotion(CSegment2D& motion) override;
  void ApplyCollisionVelocity(const CSweepHit& hit) override;

  // --- New virtual operations, in slot order ---
  virtual void SetFriction(float friction) { m_friction = friction; }
  virtual float GetFriction() const { return m_friction; }
  virtual void SetVelocity(const SMotionVector& velocity) { m_velocity = velocity; }
  // x and y; z is kept.
  virtual void SetVelocity(const SFloatPair& velocity) { SetVelocity(velocity.x, velocity.y); }
  virtual void SetVelocity(float x, float y);
  virtual void SetSpeedAlongFacing(float speed);
  virtual void AddVelocity(const SMotionVector& velocity);
  virtual void AddVelocity(const SFloatPair& velocity) { AddVelocity(velocity.x, velocity.y); }
  virtual void AddVelocity(float x, float y);
  virtual SMotionVector* GetVelocityRecord() { return &m_velocity; }
  virtual void GetVelocity(SFloatPair& velocity) const { GetVelocity(velocity.x, velocity.y); }
  virtual void GetVelocity(float& x, float& y) const;
  // The velocity projected onto the facing direction.
  virtual void GetDirection(SFloatPair& direction) const;
  // The same, or the raw velocity when either component is 0.
  void GetForwardVelocity(SFloatPair& velocity) const { GetDirection(velocity); }
  virtual void SetAcceleration(const SMotionVector& acceleration) { m_acceleration = acceleration; }
  virtual void SetAcceleration(const SFloatPair& acceleration) { SetAcceleration(acceleration.x, acceleration.y); }
  virtual void SetAcceleration(float x, float y);
  // The horizontal acceleration; the vertical part is kept.
  void SetAccelerationXY(float x, float y) { SetAcceleration(x, y); }
  virtual void AddAcceleration(const SMotionVector& acceleration);
  virtual void AddAcceleration(const SFloatPair& acceleration) { AddAcceleration(acceleration.x, acceleration.y); }
  virtual void AddAcceleration(float x, float y);
  virtual SMotionVector* GetAccelerationRecord() { return &m_acceleration; }
  virtual void GetAcceleration(SFloatPair& acceleration) const { GetAcceleration(acceleration.x, acceleration.y); }
  virtual void GetAcceleration(float& x, float& y) const;

  // --- Motion and line tests ---
  void SetPendingPosition(float x, float y);
  void GetPendingPosition(SFloatPair& pending) const { pending = SFloatPair{m_pendingX, m_pendingY}; }
  // Whether the shape, swept from the position to the point, hits nothing.
  bool CanMoveTo(const SFloatPair& point);
  // Whether the line from the centre (plus the offset) to the point meets
  // nothing. The query value is the height class of the trace.
  bool IsLineClear(const SFloatPair& point, SweepFilterFunction filter, int queryValue,
                   const SFloatPair* offset = nullptr);
  // Whether the first part the line from the centre (plus the own offset) to
  // the target's centre (plus its offset) meets is the target; false at once
  // when the target will not be seen.
  bool HasLineOfSightTo(CLayerPart* target, SweepFilterFunction filter, const SFloatPair* targetOffset, int queryValue,
                        const SFloatPair* ownOffset = nullptr);
  // The shape's bounds widened by the distance the segment travels.
  void GetSweptBounds(const CSegment2D& segment, CRect& bounds);
  // How much of its speed the entity keeps when it bounces: the model's
  // "Move/Bounce Factor" (1 without a model). Models are shared read-only
  // between entities, so a class that bounces its own way overrides this
  // rather than writing the model.
  virtual float GetBounceFactor() const;

  const char* GetCameFromMap() const { return m_cameFromMap.GetText(); }
  void SetCameFrom(const char* map, const SFloatPair& position);
  void GetCameFromPosition(SFloatPair& position) const { position = m_cameFromPosition; }

protected:
  // The motion record of a movement of the height class.
  bool FillMotion(CSegment2D& motion, int heightClass);
  // The update shared by the movable subclasses: counts, AIs, behaviours,
  // then the move.
  void UpdateMovable(float step);

private:
  bool IsFreeToMove() const;
  void RunMotionStep(float step);
  void MoveToPendingPosition();
  // A line test from the centre with the entity left out of it.
  bool TraceFromCentre(const SFloatPair& to, const SFloatPair* offset, SweepFilterFunction filter, int queryValue,
                       CSweepHit* hit, CLayerPart** partHit);

  CRefString m_cameFromMap;
  SFloatPair m_cameFromPosition{0.0f, 0.0f};
  float m_friction = 0.0f;
  SMotionVector m_velocity;
  SMotionVector m_acceleration;
  float m_pendingX = 0.0f;
  float m_pendingY = 0.0f;
};

// The line tests' pair filter: two parts of the category "Player" do not
// block each other.
bool PlayersDoNotBlock(CLayerPart* mover, CLayerPart* part);
// The move's collision filter: two characters never block each other.
bool CharactersDoNotCollide(CLayerPart* mover, CLayerPart* part);
