#pragma once
// CUnitCostPathChecker: the checker whose segments all cost 1, so that a
// path's cost is its length along the segments. Not registered: it reports
// the plain checker's class. Each user keeps one shared instance.

#include "kernel/map/PathCollideChecker.h"

class CUnitCostPathChecker : public CPathCollideChecker
{
public:
  float GetCost(CLayerPart* entity, const SIntPair& from, const SIntPair& to) override;
};
