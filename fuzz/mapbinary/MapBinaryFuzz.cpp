// Map files in binary form (the saved record of a layer): the bytes loaded as
// the layer game loads a binary map, then a step is run and the record
// written.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "kit/core/ObjectTestHelpers.h"

#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

namespace
{

// The project's maps saved in binary form by the game's writer.
std::vector<std::string> BinaryMaps()
{
  PrepareMapModels();
  std::vector<std::string> saved;
  for (const std::string& text : ProjectMaps()) {
    CLayer layer;
    ObjectFromText(&layer.GetRecord(), text, true);
    layer.AfterLoad();
    saved.push_back(ObjectToBinary(&layer.GetRecord(), true));
  }
  return saved;
}

} // namespace

TAVREL_FUZZ_TARGET(mapbinary, &BinaryMaps, EFuzzFatal::Finding)
{
  LoadAndExerciseMap(bytes, EMapForm::Binary);
}
