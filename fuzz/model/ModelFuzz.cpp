// Model cache files: the bytes as the cache of a model with rotation
// sequences, loaded as the model table loads it, and every frame of every
// rotation sequence drawn.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"
#include "kit/graphics/TwoRotationModel.h"

#include "core/RebuildableCacheScope.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

namespace
{

std::vector<std::string> ModelSeeds()
{
  UseScreenDepth16();
  CModel model;
  GraphicsTest::BuildTwoRotationModel(model);
  WriteCacheFile(&model, "good.mdl16");
  return {ReadWorkFile("good.mdl16")};
}

} // namespace

TAVREL_FUZZ_TARGET(model, &ModelSeeds, EFuzzFatal::Finding)
{
  UseScreenDepth16();
  WriteWorkFile("Cache/Models/Fuzz.mdl16", bytes);
  CRebuildableCacheScope rebuildable(true);
  CModel loaded;
  loaded.LoadFile("Models", "Fuzz");
  for (std::uint32_t s = 0; s < loaded.GetSequenceCount(); ++s) {
    if (CRotationSequence* rotation = loaded.GetSequence(s)) {
      ExerciseSequence(*rotation);
    }
  }
}
