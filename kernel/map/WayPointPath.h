#pragma once
// CWayPointPath: one path request and its answer, embedded in its owner (a
// move behaviour): the two end points and, once a query has run, a point
// list lent by the layer's active-paths cache, with the index of the point
// being walked to. The list is given back (made available again) when the
// end points change, when another path's list is taken over, when the walk
// runs past the end, at the start of every query and when the path goes.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CFrameInterface;
class CLayerPart;
class CPointList;

class CWayPointPath : public CPersistentObject
{
  DECLARE_PERSISTENT(CWayPointPath)
public:
  CWayPointPath() = default;
  ~CWayPointPath() override;

  // Stores both ends and starts a new request: "Length" is the straight
  // distance, the walk starts at index 1 and any list is given back.
  void SetEndpoints(const SIntPair& start, const SIntPair& end);
  // Both ends rounded to the nearest integers (ties to even).
  void SetEndpointsFromFloats(const SFloatPair& start, const SFloatPair& end);
  // A point as SetEndpointsFromFloats rounds it.
  static SIntPair RoundedPoint(const SFloatPair& point);
  // Every setting of the other path, and its list (the other keeps none).
  void CopyFrom(CWayPointPath& other);

  const SIntPair& GetStartPoint() const { return m_startPoint; }
  const SIntPair& GetEndPoint() const { return m_endPoint; }
  float GetLength() const { return m_length; }
  std::uint32_t GetPosToMoveIndex() const { return m_posToMoveIndex; }
  void SetPosToMoveIndex(std::uint32_t index) { m_posToMoveIndex = index; }

  bool HasPath() const { return m_path.GetObject() != nullptr; }
  CPointList* GetList() const;
  // The point to walk to next, after dropping the points the entity can cut
  // past from the point before; false when the walk is over.
  bool GetNextPoint(SFloatPair& point, CLayerPart* entity);
  // On to the next point; past the last one the list is given back and the
  // answer is false.
  bool Advance();
  void DrawDebug(CFrameInterface* frame) const;

  // Lending, for the cache: the path takes the list / gives it back.
  void AttachList(CPointList* list);
  void ReleaseList();
  // A deleted list leaves its path.
  void ForgetList(const CPointList* list);
  // A loaded path holds its list again.
  void AfterLoad() override;
  // Both give the list back first; a copy holds none.
  void ResetProperties() override;
  void CopyPropertiesFrom(const CPersistentObject& other) override;

private:
  SIntPair m_startPoint{0, 0};
  SIntPair m_endPoint{0, 0};
  float m_length = 0.0f;
  float m_maxDistToTravel = 0.0f;
  std::uint32_t m_numFailedPaths = 0;
  std::uint32_t m_maxFailedPaths = 0;
  std::uint32_t m_posToMoveIndex = 0;
  float m_distSoFar = 0.0f;
  TObjectRef<CPointList> m_path;
};
