// Water-warp definitions: the bytes as a water-warp file, loaded as the water
// warp table loads it, and its output computed at two game times.

#include "FuzzHarness.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "world/WaterWarpEffectFrame.h"

#include <memory>

namespace
{

std::vector<std::string> WaterWarpSeeds()
{
  CWaterWarpEffectFrame warp;
  warp.ResetProperties();
  return {ReadDataFile("Water Warp Effects/Pond.txt"), ObjectToText(&warp)};
}

const bool kWordsRegistered = RegisterFuzzWords("waterwarp", &ClassAndPropertyNames);

} // namespace

TAVREL_FUZZ_TARGET(waterwarp, &WaterWarpSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Water Warp Effects/Fuzz.txt", bytes);
  std::unique_ptr<CWaterWarpEffectFrame> warp(LoadWaterWarpEffect("Water Warp Effects", "Fuzz"));
  if (warp != nullptr) {
    warp->GetFrameAt(0.5f);
    warp->GetFrameAt(1.25f);
  }
}
