#pragma once
// CPathCollideChecker: the per-entity policy of a way-point search: which
// segments of the graph the entity can pass, what each costs, and whether a
// character stands at a point. The plain checker closes a segment whose
// line meets a fixed, unnamed obstacle (doors let it pass) and makes a
// segment whose sweep meets only characters five times as dear; the
// unit-cost checker (UnitCostPathChecker.h) prices every segment at 1.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

class CLayerPart;

class CPathCollideChecker : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathCollideChecker)
public:
  // Whether a point traced from one way point to the other meets a part
  // that is neither movable nor named; the door flag of the trace lets
  // doors pass.
  virtual bool IsLineBlocked(CLayerPart* entity, const SIntPair& from, const SIntPair& to);
  // The factor on the segment's length: 1 when the entity's shape sweeps
  // along it freely, 5 when only characters are in the way, 0 (closed)
  // when anything else is.
  virtual float GetCost(CLayerPart* entity, const SIntPair& from, const SIntPair& to);
  // False only when the first part the entity's shape meets, centred on
  // the point, is a character; true when nothing is there or something
  // else is.
  virtual bool IsPointBlocked(CLayerPart* entity, const SFloatPair& point);
};

// Whether the entity's shape, its centre carried from one point to the
// other, meets anything; the entity never blocks itself. Without a layer
// nothing blocks.
bool IsPathLineBlocked(const SIntPair& from, const SIntPair& to, CLayerPart* entity);

// Whether the part is a character.
bool IsCharacterPart(const CLayerPart* part);
