#pragma once
// CLayerSaveData: the persistent record of one map layer. A first version:
// the flag-change report every SetFlags/ClearFlags of a part ends in (no
// network game exists yet, so nothing is sent) and the sweeps and line tests;
// the record's grid, terrain and per-step update come with the layer work.

#include <cstdint>
#include <functional>

class CEntityBase;
class CLayerPart;
class CPolygon2D;
class CSegment2D;
class CSortList2D;
struct CSweepHit;
struct SFloatPair;

// Whether the part may stop the mover's sweep (mover may be null).
using SweepFilterFunction = bool (*)(CLayerPart* mover, CLayerPart* part);

class CLayerSaveData
{
public:
  using FlagsChangedHook = std::function<void(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)>;

  // Called for every flag change of a part, also for a part on no layer.
  static void OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits);
  // Tests watch the reports through this hook; an empty hook removes it.
  static void SetFlagsChangedHookForTesting(FlagsChangedHook hook);

  // --- The record's sweeps and line tests over its sorting grid
  // (LayerSaveDataCollision.cpp). Candidates must be Active and Collideable,
  // not Temporarily Excluded, and of the record's height class; the nearest
  // blocking contact wins, and among equal fractions the candidate the grid
  // query met first. ---

  // Sweeps the shape from the start along the record. Without a hit record
  // any contact answers true at once; with one, only a contact nearer than
  // the record's fraction counts, and the nearest blocking one is copied in.
  // The mover (may be null) is never its own obstacle; its AIs and the
  // obstacle's may veto a contact, and an obstacle whose AI lets the mover
  // pass is only told of the touch.
  bool SweepShape(const CPolygon2D& shape, const SFloatPair& start, CSegment2D& collision, CSweepHit* hit,
                  CLayerPart** partHit, CLayerPart* mover, std::uint32_t anyOf, std::uint32_t excluded,
                  SweepFilterFunction filter);
  // Whether the segment from the start point along the record meets a part;
  // the ignored part takes the mover's place (its AIs are asked too).
  bool TraceLine(const SFloatPair& start, CSegment2D& segment, CSweepHit* hit, CLayerPart** partHit,
                 std::uint32_t anyOf, std::uint32_t excluded, CLayerPart* ignored, SweepFilterFunction filter);
  // Moves the shape along the record, sliding along and bouncing off what it
  // hits, for up to 5 rounds; the position ends where the shape stops (at the
  // start when 5 rounds do not resolve the movement) and the hit record holds
  // the last contact and the final velocity. True when anything was hit.
  bool SweepShapeSliding(const CPolygon2D& shape, SFloatPair& position, const CSegment2D& collision, CSweepHit& hit,
                         CLayerPart*& partHit, CLayerPart* mover, std::uint32_t anyOf, std::uint32_t excluded,
                         SweepFilterFunction filter);
  // Moves the entity toward its pending position with collision; a hit gives
  // the entity the response velocity and tells its AIs. Always false.
  bool MoveEntity(CEntityBase* entity, CSweepHit& hit, SweepFilterFunction filter);

  // The grid the sweeps search. The record does not embed its grid yet:
  // until it does, whoever builds the layer points the record at the grid.
  CSortList2D* GetGridForSweeps() const { return m_gridForSweeps; }
  void SetGridForSweeps(CSortList2D* grid) { m_gridForSweeps = grid; }

private:
  CSortList2D* m_gridForSweeps = nullptr;
};
