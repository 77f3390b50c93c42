#pragma once
// CEntityBehaviorMoveToPos: takes an entity to a destination, along a path
// from the layer's way-point map or straight. It steers back onto the line of
// the current segment when the entity drifts off, plans again when the
// entity keeps losing ground, and leaves it idle on arrival. A walker moves
// by the movement its walk, run or crouch sequence records, so the behaviour
// only turns it and plays the sequence; projectiles and flyers are pushed
// along their facing.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "entities/EntityBehaviorTurnToAngle.h"
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/WayPointPath.h"

#include <cstdint>

class CLayer;
class CLayerSaveData;
class CLegPathCache;

class CEntityBehaviorMoveToPos : public CEntityBehaviorTurnToAngle
{
  DECLARE_PERSISTENT(CEntityBehaviorMoveToPos)
public:
  // Bits of the move flags.
  enum : std::uint32_t {
    MoveMadeInCode = 0x02,
    MoveSmoothTurning = 0x08,
    MoveDoPathFinding = 0x10,
    MoveFinished = 0x20,
    MoveFailedLastPath = 0x40,
    MoveRejoinFromPositive = 0x80,
    MoveRejoinFromNegative = 0x100,
  };

  CEntityBehaviorMoveToPos();

  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override;

  // True when a route was set up or nothing needed to change.
  bool SetDestination(CEntityAnimated* entity, const SFloatPair& destination, float playRatio, bool force);
  // After a walk that failed: the kept legs to the destination are forgotten
  // and the way there is planned anew.
  bool SetDestinationAnew(CEntityAnimated* entity, const SFloatPair& destination, float playRatio);
  bool SetDestinationWithOptions(CEntityAnimated* entity, const SFloatPair& destination, float playRatio, bool smooth,
                                 bool noPathFinding);
  // Takes the other's route and its checker (the other is left without one).
  void CopyFrom(CEntityBehaviorMoveToPos& other);
  // The point to aim at to come back onto the segment line; false: aim at
  // the waypoint itself.
  bool GetSteeringPoint(CEntityAnimated* entity, float facing, const SFloatPair& toWayPoint, SFloatPair& point,
                        float alongPath, bool displayOnly);
  bool StartMoving(CEntityAnimated* entity);
  void SetMoveSequence(CEntityAnimated* entity);
  void Arrive(float step, CEntityAnimated* entity);

  std::uint32_t GetMoveFlags() const { return m_moveFlags; }
  void SetMoveFlags(std::uint32_t bits) { m_moveFlags |= bits; }
  void ClearMoveFlags(std::uint32_t bits) { m_moveFlags &= ~bits; }
  bool IsFinished() const { return (m_moveFlags & MoveFinished) != 0; }
  bool HasFailedLastPath() const { return (m_moveFlags & MoveFailedLastPath) != 0; }
  float GetPlayRatio() const { return m_playRatio; }
  const SFloatPair& GetFinalDest() const { return m_finalDest; }
  const SFloatPair& GetCurDest() const { return m_curDestMoveTo; }
  const SFloatPair& GetPosMovingFrom() const { return m_posMovingFrom; }
  SFloatPair GetNormal() const { return SFloatPair{m_normalX, m_normalY}; }
  std::uint32_t GetLostGroundCount() const { return m_numTimesLostGround; }
  void SetLostGroundCount(std::uint32_t count) { m_numTimesLostGround = count; }
  float GetLastNegDist() const { return m_lastNegDist; }
  // Sets up one segment by hand (tests and AIs that steer themselves).
  void SetSegment(const SFloatPair& from, const SFloatPair& to);
  CWayPointPath& GetPath() { return m_path; }
  CPathCollideChecker* GetChecker() const { return m_checker.Get(); }
  // Legs walked again take the points their first plan found from the cache
  // (the caller's, kept while the move uses it); a walk that loses its way
  // plans anew and forgets the legs to its destination. None: every leg is
  // planned.
  void SetLegPathCache(CLegPathCache* cache) { m_legPaths = cache; }

private:
  bool FailDestination();
  void SetNormalFrom(const SFloatPair& vector);
  bool PlanPath(CEntityAnimated* entity, const SFloatPair& centre);
  // The path of the leg from the cache, true when it had one.
  bool TakeKnownLeg(CLayerSaveData& record, const CLayer* layer);
  void StoreLeg(const CLayer* layer);
  // The next segment of the path, or arrival, once the waypoint is reached.
  bool ReachWayPoint(CEntityAnimated* entity, bool& arrived);
  void Steer(float step, CEntityAnimated* entity, const SFloatPair& toWayPoint, float alongPath);
  void LoseGround(CEntityAnimated* entity, float sideDistance);
  // Plays the walker's move sequence and moves its pending position by the
  // movement recorded for the frames passed.
  void MoveByFrames(float step, CEntityAnimated* entity);

  float m_playRatio = 0.0f;
  std::uint32_t m_moveFlags = 0;
  std::uint32_t m_moveToRate = 0;
  // From the waypoint back toward the segment's start, unit length.
  float m_normalX = 0.0f;
  float m_normalY = 0.0f;
  CWayPointPath m_path;
  SFloatPair m_posMovingFrom{0.0f, 0.0f};
  SFloatPair m_finalDest{0.0f, 0.0f};
  SFloatPair m_curDestMoveTo{0.0f, 0.0f};
  float m_lastNegDist = 0.0f;
  std::uint32_t m_numTimesLostGround = 0;
  TObjectPtr<CPathCollideChecker> m_checker;
  CLegPathCache* m_legPaths = nullptr;
};

// A move set up toward the destination (constructor values, no reset).
CEntityBehaviorMoveToPos* CreateMoveToPosBehavior(CEntityAnimated* entity, const SFloatPair& destination,
                                                  float playRatio, bool smooth, bool noPathFinding);
