// Saved games, the layer block: the bytes as the layer holder of a saved
// game, in text or binary form (the first byte chooses), then every layer
// loaded is run a step and written again.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ContentLoadScope.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "world/LayerHolder.h"

namespace
{

std::vector<std::string> SavedLayerSeeds()
{
  PrepareMapModels();
  CLayerHolder holder;
  auto* layer = new CLayer();
  ObjectFromText(&layer->GetRecord(), ReadDataFile("Levels/Tiny.qop"), true);
  layer->AfterLoad();
  holder.Add(layer);
  holder.SetActiveLayerIndex(0);
  std::vector<std::string> seeds = {std::string(1, '\0') + ObjectToText(&holder, true),
                                    std::string(1, '\x01') + ObjectToBinary(&holder, true)};
  holder.DeleteAll();
  return seeds;
}

const bool kWordsRegistered = RegisterFuzzWords("savedlayers", &ClassAndPropertyNames);

} // namespace

// Read inside the scope a saved game's load holds: damage fails the load, and
// a holder that failed is emptied, not run.
TAVREL_FUZZ_TARGET(savedlayers, &SavedLayerSeeds, EFuzzFatal::Finding)
{
  PrepareMapModels();
  std::string record = bytes;
  const bool binary = TakeChoice(record, 2) == 1;
  CLayerHolder holder;
  CContentLoadScope damage("the saved game");
  const bool loaded = binary ? ObjectFromBinary(&holder, record, true) : (ObjectFromText(&holder, record, true), true);
  if (loaded && !holder.HasReadFailed() && !damage.Failed()) {
    for (int i = 0; i < holder.GetCount(); ++i) {
      if (CLayer* layer = holder.GetAt(i)) {
        ExerciseLayer(*layer);
      }
    }
  }
  holder.DeleteAll();
}
