// Map files in text form: the bytes loaded as the layer game loads a map,
// then a step is run and the record written.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ContentLoadScope.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"

namespace
{
const bool kWordsRegistered = RegisterFuzzWords("maptext", &ClassAndPropertyNames);
} // namespace

// The layer game loads a map inside a scope that turns damage into a failed
// load; a map that failed is thrown away, not run.
TAVREL_FUZZ_TARGET(maptext, &ProjectMaps, EFuzzFatal::Finding)
{
  PrepareMapModels();
  CFrame backBuffer;
  backBuffer.Create(640, 480, 16);
  CLayer layer(&backBuffer);
  layer.SetPartialFileName("Fuzz");
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
  CContentLoadScope damage("the map");
  layer.LoadFromText(file);
  file.FinishReferences();
  if (!damage.Failed()) {
    ExerciseLayer(layer);
  }
}
