#pragma once
// CWayPointMap: the map's way points for path finding; its binary object form
// is the ".way" file. Way points lie along the map's way-point areas; two
// lying within the connect distance are joined, and the path search decides
// whether an entity can walk a join.
//
// A first version: one ring of points on each area's outline, joins found by
// a scan, no point tree, and nothing of the graph in the file; the rings off
// the outlines, the quad tree, the file's way points and the search's cached
// passability come with the path-finding work.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>
#include <vector>

class CLayer;
class CLayerPart;
class CPathCollideChecker;
class CPathPointListListCache;
class CWayPointPath;

// The layer game's way-point parameters, in the order the build takes them.
struct SWayPointParameters {
  float firstOffset = 0.0f;
  float spacing = 0.0f;
  float connectDistance = 0.0f;
  float offsetRange = 0.0f;
  float offsetStep = 0.0f;
};

class CWayPointMap : public CPersistentObject
{
  DECLARE_PERSISTENT(CWayPointMap)
public:
  // Path requests longer than this (pixels) are refused.
  static constexpr float kLongestRequest = 1600.0f;

  // Empties the map before a build or a read.
  void Reset();
  void Build(CLayer* layer, const SWayPointParameters& parameters);
  int GetBuildCount() const { return m_buildCount; }
  const SWayPointParameters& GetBuiltWith() const { return m_builtWith; }

  // Appends a way point joined to every one within the connect distance;
  // answers its index.
  std::uint32_t AddWayPoint(const SIntPair& point);
  std::uint32_t GetWayPointCount() const { return static_cast<std::uint32_t>(m_points.size()); }
  const SIntPair& GetWayPoint(std::uint32_t index) const { return m_points[index]; }
  const std::vector<std::uint32_t>& GetLinks(std::uint32_t index) const { return m_links[index]; }
  void SetConnectDistance(std::uint32_t pixels) { m_maxDistToConnect = pixels; }
  void SetSpacing(std::uint32_t pixels) { m_minDistBetweenWayPoints = pixels; }

  // Fills the path between its two end points for the entity: refused beyond
  // 1600 pixels; the two ends alone when the entity passes straight; else the
  // ends and the way points of the cheapest way between the way points
  // nearest to them. False when there is none.
  bool FindPath(CWayPointPath& path, CLayerPart* entity, CPathPointListListCache* activePaths,
                CPathCollideChecker& checker);

private:
  void AddOutline(CLayerPart* area);
  void PlacePointsAlong(const SFloatPair& from, const SFloatPair& to);
  bool HasWayPointWithin(const SIntPair& point, std::uint32_t distance) const;
  // The nearest way point the entity passes to (or, toward, from) the point.
  bool FindNearestReachable(const SFloatPair& point, CLayerPart* entity, CPathCollideChecker& checker, bool toward,
                            std::uint32_t& index) const;
  // A* from one way point to another; the way points in order.
  bool SearchBetween(std::uint32_t first, std::uint32_t last, CLayerPart* entity, CPathCollideChecker& checker,
                     std::vector<std::uint32_t>& route) const;

  SWayPointParameters m_builtWith;
  int m_buildCount = 0;
  std::uint32_t m_minDistBetweenWayPoints = 30;
  std::uint32_t m_maxDistToConnect = 59;
  std::vector<SIntPair> m_points;
  std::vector<std::vector<std::uint32_t>> m_links;
};
