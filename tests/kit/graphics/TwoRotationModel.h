#pragma once
// The model that damaged model caches start from: small, so that a reader
// that walks every frame stays quick.

#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

#include <cstdint>

namespace GraphicsTest
{

// The model "Fuzz": the rotation sequences "Idle" and "Walk", each of two
// rotations of one 6 x 6 packed sprite.
inline void BuildTwoRotationModel(CModel& model)
{
  model.ResetProperties();
  model.SetModelName("Fuzz");
  for (const char* name : {"Idle", "Walk"}) {
    auto* rotation = new CRotationSequence();
    rotation->ResetProperties();
    for (std::uint32_t i = 0; i < 2; ++i) {
      auto* frame = new CFrame();
      MakePackedSprite16(*frame, 6, 6, i + 7);
      rotation->AddFrame(frame);
    }
    rotation->SetPropertyFromText("Num Rotations", "2", nullptr);
    model.AddSequence(name, rotation);
  }
}

} // namespace GraphicsTest
