// Map files in text form: the bytes loaded as the layer game loads a map,
// then a step is run and the record written.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "graphics/Frame.h"
#include "kernel/Layer.h"

namespace
{
const bool kWordsRegistered = RegisterFuzzWords("maptext", &ClassAndPropertyNames);
} // namespace

// An unknown class or list value in a map ends the program.
TAVREL_FUZZ_TARGET(maptext, &ProjectMaps, EFuzzFatal::Known)
{
  PrepareMapModels();
  CFrame backBuffer;
  backBuffer.Create(640, 480, 16);
  CLayer layer(&backBuffer);
  layer.SetPartialFileName("Fuzz");
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
  layer.LoadFromText(file);
  file.FinishReferences();
  ExerciseLayer(layer);
}
