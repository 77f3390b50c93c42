#pragma once
// CLayerSaveData: the persistent record of one map layer. A first version:
// the flag-change report every SetFlags/ClearFlags of a part ends in (no
// network game exists yet, so nothing is sent) and the line test; the record's
// grid, terrain, per-step update and collision sweeps come with the layer work.

#include <cstdint>
#include <functional>

class CLayerPart;
class CSegment2D;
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

  // Whether the segment from the start point along the record meets a part
  // that passes the any-of and excluded bits (the ignored part never counts).
  // Until the collision sweeps come it answers "hits nothing" and only counts
  // the calls, so tests can see them.
  bool TraceLine(const SFloatPair& start, CSegment2D& segment, CSweepHit* hit, CLayerPart** partHit,
                 std::uint32_t anyOf, std::uint32_t excluded, CLayerPart* ignored, SweepFilterFunction filter);
  int GetTraceLineCount() const { return m_traceLineCount; }

private:
  int m_traceLineCount = 0;
};
