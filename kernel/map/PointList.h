#pragma once
// CPointList: the points of one found path, in path order. The lists belong
// to the layer's active-paths cache and are lent to one path at a time:
// "Is Available" is 0 exactly while a path holds the list.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CFrameInterface;
class CPathPointListListCache;
class CWayPointPath;

class CPointList : public CPersistentObject
{
  DECLARE_PERSISTENT(CPointList)
public:
  // A list deleted while lent (its layer went first) takes itself from its
  // path, so the path never holds a dangling list.
  ~CPointList() override;

  bool IsAvailable() const { return m_isAvailable != 0; }
  // A list made available tells the cache that lends it (see SetLender).
  void SetAvailable(bool available);
  // The cache whose list this is and its place there, so that the cache
  // learns of every list given back without scanning them all.
  void SetLender(CPathPointListListCache* lender, std::uint32_t index)
  {
    m_lender = lender;
    m_lenderIndex = index;
  }
  // The reset list is available.
  void ResetProperties() override;
  // The path holding the list; kept beside the saved "Path" reference.
  CWayPointPath* GetHolder() const { return m_holder; }
  void SetHolder(CWayPointPath* holder) { m_holder = holder; }

  std::uint32_t GetCount() const { return m_points.GetCount(); }
  const SIntPair& GetPoint(std::uint32_t index) const { return m_points[index]; }
  void AddPoint(const SIntPair& point);
  void RemovePoint(std::uint32_t index);
  void RemoveAll();
  // A line from each point to the next and a small box around every point.
  void DrawDebug(CFrameInterface* frame) const;

private:
  std::uint8_t m_isAvailable = 1;
  TArray<SIntPair> m_points;
  CWayPointPath* m_holder = nullptr;
  CPathPointListListCache* m_lender = nullptr;
  std::uint32_t m_lenderIndex = 0;
};
