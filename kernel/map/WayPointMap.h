#pragma once
// CWayPointMap: a map layer's way-point graph. Way points (integer pixel
// positions) lie in rings along the outlines of the map's way-points
// polygons; two way points at most "MaxDistToConnect" apart are joined by a
// segment, and a point quad tree finds neighbours. Whether an entity can walk
// a segment is decided by the first search that reaches it (see FindPath).
//
// A way point's index in the array is its identity everywhere, so way points
// are only ever removed from the end (the temporary points of a query).
//
// The ".way" file is the map's binary object form with references off;
// every field is 4 bytes, little-endian:
//
//   float 26.0 (tag), float 101.0 (signature),
//   uint32 "MinDistBetweenWayPoints", uint32 "MaxDistToConnect",
//   int32 way-point count N, N way-point records, int32 segment count M,
//   M segment records.
//   Way point: float 26.0, float 142.0, uint32 "Flags", int32 "Position X",
//   int32 "Position Y", int32 count K, K x int32 segment index.
//   Segment: float 26.0, float 283.0, uint32 "Flags", float "MaxPassWidth",
//   float "Length", float "AngleAToB", uint32 "AIndex", uint32 "BIndex".
//
// The text form holds only the two properties.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "kernel/map/WayPointQuadTree.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLayer;
class CLayerPart;
class CPathCollideChecker;
class CPathLineSegment;
class CPathPointListListCache;
class CPathWayPoint;
class CWayPointPath;
class CWayPointsPolygon;
class CWayRecordCursor;

class CWayPointMap : public CPersistentObject
{
  DECLARE_PERSISTENT(CWayPointMap)
public:
  // Path requests longer than this (pixels) are refused.
  static constexpr float kLongestRequest = 1600.0f;
  static constexpr std::uint32_t kNotFound = CWayPointQuadTree::kNotFound;

  CWayPointMap();
  ~CWayPointMap() override;

  // Deletes every way point, every segment and the tree.
  void Reset();
  // Lays the way points along the layer's way-points polygons: first ring
  // offset, spacing, connect distance, band width, ring step.
  void Build(CLayer* layer, float firstOffset, float spacing, float connectDistance, float bandWidth, float step);

  std::uint32_t GetMinDistBetweenWayPoints() const { return m_minDistBetweenWayPoints; }
  std::uint32_t GetMaxDistToConnect() const { return m_maxDistToConnect; }
  void SetMinDistBetweenWayPoints(std::uint32_t pixels) { m_minDistBetweenWayPoints = pixels; }
  void SetMaxDistToConnect(std::uint32_t pixels) { m_maxDistToConnect = pixels; }

  std::uint32_t GetWayPointCount() const { return static_cast<std::uint32_t>(m_wayPoints.size()); }
  std::uint32_t GetSegmentCount() const { return static_cast<std::uint32_t>(m_segments.size()); }
  CPathWayPoint& GetWayPoint(std::uint32_t index) const { return *m_wayPoints[index]; }
  CPathLineSegment& GetSegment(std::uint32_t index) const { return *m_segments[index]; }
  const CWayPointQuadTree& GetQuadTree() const { return m_tree; }

  // Appends a way point, files it in the tree and joins it to every way
  // point within "MaxDistToConnect"; answers its index.
  std::uint32_t AddWayPoint(const SIntPair& point);
  // Removes the way point within 1 pixel of the point and the segments that
  // lead to it from its neighbours' lists (the segments themselves stay for
  // the caller to delete). Only the last way point can go, so that no index
  // shifts: false, and nothing changes, for any other.
  bool RemoveWayPointAt(const SIntPair& point);
  // The index of the way point at exactly that position, or kNotFound.
  std::uint32_t FindWayPointAt(const SIntPair& point) const;
  // The nearest way point within the radius (the first met among equals);
  // with an entity, only one it can sweep to from the point (from the way
  // point to the point when reverse is set).
  bool FindNearestWayPoint(const SIntPair& point, std::uint32_t radius, std::uint32_t* index, CLayerPart* entity,
                           bool reverse);
  // Takes the segment and answers its index.
  std::uint32_t AddSegment(CPathLineSegment* segment);
  // Deletes the segments from that index to the end.
  void DeleteSegmentsFrom(std::uint32_t first);

  // Whether a collidable part other than a door keeps a way point off the
  // point: its shape holds the point or passes within the margin.
  static bool IsPointObstructed(CLayer* layer, float x, float y, float margin);

  // The path query: fills the path's list for the entity between its two
  // end points; false when there is no way (the list is then empty). The map
  // is left as it was, apart from the passability the search caches. With
  // straight given, it tells whether the answer is the free straight line,
  // which no checker was asked about: the same query with another checker
  // gives the same line.
  bool FindPath(CWayPointPath& path, CLayerPart* entity, CPathPointListListCache* cache, CPathCollideChecker& checker,
                bool* straight = nullptr);
  // How many path queries the map has answered (not saved): what a step's
  // planning costs is counted by it.
  std::uint64_t GetPathQueryCount() const { return m_pathQueryCount; }
  // Removes a query's temporary way points, the end one first, and the
  // segments added since each was placed.
  void RemoveTemporaryPoints(bool startTemporary, const SIntPair& start, std::uint32_t segmentsBeforeStart,
                             bool endTemporary, const SIntPair& end, std::uint32_t segmentsBeforeEnd);

  void WriteExtraBinary(CTextObjectFile& file) override;
  // Checks every count against the bytes left and every segment end and
  // list index against the counts; a failed read leaves the map empty.
  bool ReadExtraBinary(CTextObjectFile& file) override;

private:
  void ConnectWayPoint(std::uint32_t index);
  void AddPolygonRing(CLayer* layer, CWayPointsPolygon& polygon, float offset, float margin);
  void PlaceWayPointsAlong(CLayer* layer, const SFloatPair& from, const SFloatPair& to, float margin,
                           SFloatPair& lastPlaced, bool& placed);
  // The way point a query end uses: near enough, a temporary one, or the
  // nearest farther away.
  bool FindQueryEnd(const SIntPair& point, std::uint32_t& index, bool& temporary);
  // The way-point and segment records, from the file's bytes in place
  // when it lies in memory without object references, else object by object.
  bool ReadRecords(CTextObjectFile& file);
  bool ReadWayPointRecords(CWayRecordCursor& cursor);
  bool ReadSegmentRecords(CWayRecordCursor& cursor);
  bool ReadWayPoints(CTextObjectFile& file);
  bool ReadSegments(CTextObjectFile& file);
  bool IsConsistent() const;

  std::uint32_t m_minDistBetweenWayPoints = 30;
  std::uint32_t m_maxDistToConnect = 59;
  std::uint64_t m_pathQueryCount = 0;
  std::vector<std::unique_ptr<CPathWayPoint>> m_wayPoints;
  std::vector<std::unique_ptr<CPathLineSegment>> m_segments;
  CWayPointQuadTree m_tree;
  // Query buffers, one per routine, keeping their capacity between calls.
  std::vector<std::uint32_t> m_connectBuffer;
  std::vector<std::uint32_t> m_removeBuffer;
  std::vector<std::uint32_t> m_nearestBuffer;
};
