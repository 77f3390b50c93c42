// Map files in text form: the bytes loaded as the layer game loads a map,
// then a step is run and the record written.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"

namespace
{
const bool kWordsRegistered = RegisterFuzzWords("maptext", &ClassAndPropertyNames);
} // namespace

TAVREL_FUZZ_TARGET(maptext, &ProjectMaps, EFuzzFatal::Finding)
{
  LoadAndExerciseMap(bytes, EMapForm::Text);
}
