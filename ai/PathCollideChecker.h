#pragma once
// CPathCollideChecker: what a path search asks about an entity's way: can its
// shape pass along a segment, what the segment costs, and whether a character
// stands at a point. Move behaviours own one for their path requests; the
// unit-cost checker is shared by the first request of every move.
//
// A first version: every passable segment costs its length; the door and
// character costs come with the path-search work.

#include "core/PersistentObject.h"

class CLayerPart;
struct SFloatPair;

class CPathCollideChecker : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathCollideChecker)
public:
  // Whether the entity's shape, its centre carried from one point to the
  // other, meets no obstacle (the entity itself and characters never block;
  // an entity without shape or layer is tested as a line).
  virtual bool IsSegmentPassable(CLayerPart* entity, const SFloatPair& from, const SFloatPair& to);
  // The cost factor of a passable segment, applied to its length.
  virtual float GetSegmentCost(CLayerPart* entity, const SFloatPair& from, const SFloatPair& to);
  // False when the part whose shape meets the entity's shape placed at the
  // point is a character.
  bool IsPointFree(CLayerPart* entity, const SFloatPair& point);
};

// The shared checker whose segments all cost 1.0.
CPathCollideChecker& GetUnitCostPathChecker();

// Whether the part is a character (a "CEntityCharacter" by registered class).
bool IsCharacterPart(const CLayerPart* part);
