#pragma once
// CLayerSaveData: the persistent record of one map layer. A first version:
// the flag-change report every SetFlags/ClearFlags of a part ends in (no
// network game exists yet, so nothing is sent); the record's grid, terrain,
// per-step update and line tests come with the layer work.

#include <cstdint>
#include <functional>

class CLayerPart;

class CLayerSaveData
{
public:
  using FlagsChangedHook = std::function<void(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)>;

  // Called for every flag change of a part, also for a part on no layer.
  static void OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits);
  // Tests watch the reports through this hook; an empty hook removes it.
  static void SetFlagsChangedHookForTesting(FlagsChangedHook hook);
};
