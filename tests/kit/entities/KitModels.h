#pragma once
// Models and fighters for fixtures that run parts in a layer: one model
// written to the cache folder of the fixture (ModelTest::ModelFiles) as
// model 1 of the model table (and a walking one as model 2), and entities
// of it filed in a layer.

#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "kit/graphics/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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
  const bool written = ModelTest::WriteModelFile(name, [&](CModel& model) {
    for (const SModelSequence& sequence : sequences) {
      model.AddSequence(sequence.name, ModelTest::MakeSequence(1, sequence.frames, 10.0f));
    }
    model.SetPropertyFromText("Bounds Poly", boundsPoly, nullptr);
    if (hitPoints != nullptr) {
      model.SetPropertyFromText("Hit Points", hitPoints, nullptr);
    }
  });
  if (written) {
    ModelTest::SetModelTable({name});
  }
  return written;
}

// The bounds of a 6 x 6 model centred on its position.
constexpr const char* kCentredBox = "-3, -3, 3, -3, 3, 3, -3, 3, -3, -3";

// 16 rotations (rotation r faces r pi / 8) whose figure steps 2 pixels a
// frame along its rotation's angle, 8 frames at 15 a second: 30 pixels a
// second.
inline CRotationSequence* MakeWalkSequence()
{
  constexpr std::uint32_t kRotations = 16;
  constexpr std::uint32_t kFrames = 8;
  CRotationSequence* sequence = ModelTest::MakeSequence(kRotations, kFrames, 15.0f);
  std::vector<SIntPair> deltas;
  for (std::uint32_t r = 0; r < kRotations; ++r) {
    const double angle = 6.283185307179586 * r / kRotations;
    const auto at = [&](std::uint32_t frame) {
      return SIntPair{static_cast<std::int32_t>(std::lround(frame * 2.0 * std::cos(angle))),
                      static_cast<std::int32_t>(std::lround(frame * 2.0 * std::sin(angle)))};
    };
    deltas.push_back(at(kFrames));
    for (std::uint32_t i = 1; i < kFrames; ++i) {
      deltas.push_back(at(i));
    }
  }
  sequence->SetDeltaPairs(deltas.data(), static_cast<std::uint32_t>(deltas.size()));
  return sequence;
}

// Writes "Cache/Models/Walker.mdl16", a centred 6 x 6 figure of 1000 hit
// points that walks ("Walk", 30 pixels a second) and turns (360 degrees a
// second) in 16 rotations, and makes it model 2 after the model one named
// (written before, see WriteModelOne).
inline bool WriteWalkerModelTwo(const char* modelOne)
{
  const bool written = ModelTest::WriteModelFile("Walker", [](CModel& walker) {
    walker.AddSequence("Idle", ModelTest::MakeSequence(16, 1, 10.0f));
    walker.AddSequence("Walk", MakeWalkSequence());
    walker.SetPropertyFromText("Bounds Poly", kCentredBox, nullptr);
    walker.SetPropertyFromText("Hit Points", "1000", nullptr);
    walker.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
  });
  if (written) {
    ModelTest::SetModelTable({modelOne, "Walker"});
  }
  return written;
}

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
