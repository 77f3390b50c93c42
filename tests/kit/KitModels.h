#pragma once
// Models and fighters for fixtures that run parts in a layer: one model
// written to the cache folder of the fixture (ModelTest::ModelFiles) as
// model 1 of the model table, and entities of it filed in a layer.

#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "graphics/ModelTestSupport.h"
#include "graphics/Sequence.h"
#include "world/Layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Kit
{
// One sequence of a model: one rotation of frames at 10 frames a second.
struct SModelSequence {
  const char* name;
  std::uint32_t frames;
};

// Writes "Cache/Models/<name>.mdl16" with the sequences in order, the bounds
// and the hit points (texts; a null one keeps the default), and makes it
// model 1 of the model table. The fixture empties the table at its end.
inline bool WriteModelOne(const char* name, std::initializer_list<SModelSequence> sequences, const char* boundsPoly,
                          const char* hitPoints = nullptr)
{
  CModel model;
  model.ResetProperties();
  model.SetModelName(name);
  for (const SModelSequence& sequence : sequences) {
    model.AddSequence(sequence.name, ModelTest::MakeSequence(1, sequence.frames, 10.0f));
  }
  model.SetPropertyFromText("Bounds Poly", boundsPoly, nullptr);
  if (hitPoints != nullptr) {
    model.SetPropertyFromText("Hit Points", hitPoints, nullptr);
  }
  if (!WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str())) {
    return false;
  }
  const char* names[] = {"None", name};
  GetModelTable().SetEntries(names, 2);
  return true;
}

// The bounds of a 6 x 6 model centred on its position.
constexpr const char* kCentredBox = "-3, -3, 3, -3, 3, 3, -3, 3, -3, -3";

// Resets the entity and files it in the layer at (x, y) as model 1 showing
// "Idle": active, collideable, visible, full height, with hit points, and in
// the categories given.
template <class T>
T* PlaceFighter(CLayer& layer, T* fighter, const char* name, float x, float y, std::uint32_t categories)
{
  fighter->ResetProperties();
  fighter->SetName(name);
  fighter->SetModel(1);
  fighter->SetPosition(x, y);
  fighter->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartVisible | LayerPartFullHeight |
                    LayerPartHasHitPoints | categories);
  EXPECT_TRUE(fighter->SetSequence("Idle"));
  EXPECT_TRUE(layer.AddPart(fighter));
  return fighter;
}
} // namespace Kit
