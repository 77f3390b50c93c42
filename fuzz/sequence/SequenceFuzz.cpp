// Sequence cache files: the bytes as the cache of a sequence, loaded as the
// sequence table loads it, and every frame drawn.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "core/RebuildableCacheScope.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

namespace
{

std::vector<std::string> SequenceSeeds()
{
  UseScreenDepth16();
  CSequence sequence;
  sequence.ResetProperties();
  for (std::uint32_t i = 0; i < 3; ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, 7 + static_cast<int>(i), 5, i + 1);
    sequence.AddFrame(frame);
  }
  WriteCacheFile(&sequence, "good.seq16");
  return {ReadWorkFile("good.seq16")};
}

} // namespace

TAVREL_FUZZ_TARGET(sequence, &SequenceSeeds, EFuzzFatal::Finding)
{
  UseScreenDepth16();
  WriteWorkFile("Cache/Sequences/Fuzz.seq16", bytes);
  CRebuildableCacheScope rebuildable(true);
  CSequence loaded;
  if (loaded.LoadFile("Sequences", "Fuzz")) {
    ExerciseSequence(loaded);
  }
}
