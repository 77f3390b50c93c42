/*
 * Loads map bytes into a fresh layer and, if the load held, steps the layer and writes it out.
 * LoadAndExerciseMap is the path through the rest: it names models and fonts, builds the layer
 * over a back buffer, reads the text or binary form, finishes the references, and hands an
 * undamaged layer to ExerciseLayer.
 */
#include "FuzzMaps.h"

#include "FuzzHarness.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ContentLoadScope.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

void PrepareMapModels()
{
  // The link is gone once RunFuzzInput empties the work folder, so this is repeated for each load.
  LinkDataFolder("Models");
  // The models the project's maps name, so that their parts load as the game
  // loads them (a sequence the fallback model lacks would end the program).
  const char* models[] = {"!Unknown Model", "Door", "Marker", "Trooper"};
  GetModelTable().SetEntries(models, 4);
  NameInterfaceFonts();
}

void ExerciseLayer(CLayer& layer)
{
  layer.AfterLoad();
  layer.GetRecord().UpdateParts({CRect(0, 0, 1280, 960)}, 1.0f / 30.0f);
  ObjectToText(&layer.GetRecord(), true);
}

void LoadAndExerciseMap(const std::string& bytes, EMapForm form)
{
  PrepareMapModels();
  CFrame backBuffer;
  backBuffer.Create(640, 480, 16);
  CLayer layer(&backBuffer);
  layer.SetPartialFileName("Fuzz");
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
  CContentLoadScope damage("the map");
  if (form == EMapForm::Binary) {
    layer.LoadFromBinary(file);
  } else {
    layer.LoadFromText(file);
  }
  file.FinishReferences();
  // Asked only after FinishReferences, so damage reported there would count too.
  if (!damage.Failed()) {
    ExerciseLayer(layer);
  }
}

std::vector<std::string> ProjectMaps()
{
  std::vector<std::string> maps;
  for (const char* name : {"Levels/Tiny.qop", "Levels/Walls.qop", "Levels/Test.qop", "Levels/Doorway.qop"}) {
    maps.push_back(ReadDataFile(name));
  }
  return maps;
}
