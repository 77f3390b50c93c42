/*
 * Passes flag changes of parts to one replaceable hook, which starts empty and is emptied again by
 * the registered state reset.
 */
#include "world/LayerSaveData.h"

#include "core/EngineState.h"

#include <utility>

namespace
{
// A function-local static is built on first use, whatever the order of static initialization.
CLayerSaveData::FlagsChangedHook& FlagsChangedHookForTesting()
{
  static CLayerSaveData::FlagsChangedHook hook;
  return hook;
}

const bool g_flagsHookReset = AddEngineStateReset([] { FlagsChangedHookForTesting() = nullptr; });
} // namespace

void CLayerSaveData::OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)
{
  if (FlagsChangedHookForTesting()) {
    FlagsChangedHookForTesting()(part, oldFlags, changedBits);
  }
}

void CLayerSaveData::SetFlagsChangedHookForTesting(FlagsChangedHook hook)
{
  FlagsChangedHookForTesting() = std::move(hook);
}
