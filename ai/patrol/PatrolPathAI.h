#pragma once
// CPatrolPathAI: walks its character from corner to corner of a polygon part
// (a closed polygon's repeated first corner is not a point of its own). The
// order says how the next corner is chosen; reaching an end of the walk runs
// the end action. A walk that stops more than 10 pixels short of its corner
// asks for the same corner again half a second later instead of moving on.
// A path with fewer than two usable corners never steps past its last one;
// one without any counts as no path.

#include "ai/patrol/PatrolBaseAI.h"
#include "core/ObjectProperties.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/LegPathCache.h"

#include <cstdint>

class CAction;
class CNamedList;

class CPatrolPathAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CPatrolPathAI)
public:
  enum EOrder : std::int32_t {
    OrderBackAndForth = 0,
    OrderForthAndBack = 1,
    OrderLoop = 2,
    OrderRandom = 3,
    OrderGoToEnd = 4,
  };
  static constexpr std::uint32_t kNoPoint = 0xFFFFFFFFu;
  static constexpr float kReviseWait = 0.5f;
  // A walk ending farther than this (squared) from its corner is revised.
  static constexpr float kArrivedSquared = 100.0f;
  // Corners farther than this from the character are not started at.
  static constexpr float kNearestRange = 10000.0f;
  static constexpr int kRandomTries = 5;

  // The move keeps the legs' paths: a walk along the same corners again
  // plans no new path.
  CPatrolPathAI() { m_move.SetLegPathCache(&m_legPaths); }

  static CNamedList* GetOrderList();

  void Notify(CPersistentObject* sender, const char* text) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  // The path part is not saved: a walk of a loaded game finds it again at
  // once, so that it hears of the part's end as a begun one does.
  void AfterOwnerLoad(CLayerPart* owner) override;
  void OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) override {}
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Sends the character to the usable corner nearest to it.
  void StartAtNearestPoint(CLayerPart* owner);
  // Chooses the next corner by the order and sends the character there.
  void AdvanceToNextPoint(CLayerPart* owner);

  // The corners the walk may visit (0 without a path).
  std::uint32_t GetUsablePointCount() const;
  // A usable corner's place on the map.
  SFloatPair GetPathPoint(std::uint32_t index) const;
  CLayerPart* GetPathPart() const;

  void SetPathPoly(const char* targetName) { m_pathPoly.Set(targetName); }
  EOrder GetOrder() const { return static_cast<EOrder>(m_order); }
  void SetOrder(EOrder order) { m_order = order; }
  void SetIgnoreLastPoint(bool ignore) { m_ignoreLastPoint = ignore ? 1 : 0; }
  void SetEndOfPathAction(CAction* action);
  CAction* GetEndOfPathAction() const;
  std::uint32_t GetTargetPoint() const { return m_targetPoint; }
  void SetTargetPoint(std::uint32_t index) { m_targetPoint = index; }
  bool IsRevising() const { return m_revisingData != 0; }
  float GetTimeBeforeCanRevise() const { return m_timeBeforCanReviseData; }
  const SFloatPair& GetRevisePoint() const { return m_revisePoint; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }

private:
  // Resolves "Path Poly" while there is no path; true when there is one.
  bool ResolvePath(CLayerPart* owner);
  void SendTo(CLayerPart* owner, const SFloatPair& point, bool force);
  std::uint32_t DrawRandomPoint(CLayerPart* owner, std::uint32_t previous, std::uint32_t count) const;

  COwnedText m_pathPoly;
  TWeakRef<CLayerPart> m_pathPart{this};
  std::int32_t m_order = OrderBackAndForth;
  std::uint8_t m_ignoreLastPoint = 0;
  TObjectPtr<CAction> m_endOfPathAction;
  float m_timeBeforCanReviseData = 0.0f;
  SFloatPair m_revisePoint{0.0f, 0.0f};
  std::uint8_t m_revisingData = 0;
  std::uint32_t m_targetPoint = 0;
  CEntityBehaviorMoveToPos m_move;
  CLegPathCache m_legPaths;
};
