#pragma once
// CWayPointMap: the map's way points for path finding; its binary object form
// is the ".way" file. A first version: it records that it was built (and from
// which parameters); the points, their links and the search come with the
// path-finding work.

#include "core/PersistentObject.h"

class CLayer;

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
  // Empties the map before a build or a read.
  void Reset() { m_builtWith = {}; }
  void Build(CLayer* layer, const SWayPointParameters& parameters);
  int GetBuildCount() const { return m_buildCount; }
  const SWayPointParameters& GetBuiltWith() const { return m_builtWith; }

private:
  SWayPointParameters m_builtWith;
  int m_buildCount = 0;
};
