#pragma once
// Models for the turning, idle and move tests, beside those of the entity
// tests: "Fidgeter" (fidget settings; "Idle" 4 frames, "Fidget" 12 frames at
// 15 per second, "IdleCrouch", "FidgetCrouch"), "Plain" (settings but no
// fidget sequence) and "Mover" ("Idle", "IdleCrouch", and "Walk", "Run" and
// "Crouch" stepping 2, 4 and 1 pixels a frame at 15 frames per second).

#include "kit/entities/EntityTestSupport.h"

#include "entities/FidgetSettings.h"

#include <cmath>
#include <vector>

namespace EntityTest
{

constexpr int kFidgeter = 5;
constexpr int kPlain = 6;
constexpr int kMover = 7;

// A sequence of 16 rotations whose figure steps the pixels each frame along
// its rotation's angle (rotation r faces r pi / 8).
inline CRotationSequence* MakeStepSequence(std::uint32_t frames, float fps, float pixelsPerFrame)
{
  constexpr std::uint32_t kRotations = 16;
  CRotationSequence* sequence = ModelTest::MakeSequence(kRotations, frames, fps);
  std::vector<SIntPair> deltas;
  for (std::uint32_t r = 0; r < kRotations; ++r) {
    const double angle = 6.283185307179586 * r / kRotations;
    const auto at = [&](std::uint32_t frame) {
      return SIntPair{static_cast<std::int32_t>(std::lround(frame * pixelsPerFrame * std::cos(angle))),
                      static_cast<std::int32_t>(std::lround(frame * pixelsPerFrame * std::sin(angle)))};
    };
    deltas.push_back(at(frames));
    for (std::uint32_t i = 1; i < frames; ++i) {
      deltas.push_back(at(i));
    }
  }
  sequence->SetDeltaPairs(deltas.data(), static_cast<std::uint32_t>(deltas.size()));
  return sequence;
}

class MovementModels : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    WriteModel("Fidgeter", 10.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 4, 15.0f));
      model.AddSequence("Fidget", ModelTest::MakeSequence(1, 12, 15.0f));
      model.AddSequence("IdleCrouch", ModelTest::MakeSequence(1, 4, 15.0f));
      model.AddSequence("FidgetCrouch", ModelTest::MakeSequence(1, 6, 15.0f));
      AddSettings(model);
    });
    WriteModel("Plain", 10.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 4, 15.0f));
      AddSettings(model);
    });
    WriteModel("Mover", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(16, 1, 1.0f));
      model.AddSequence("IdleCrouch", ModelTest::MakeSequence(16, 1, 1.0f));
      model.AddSequence("Walk", MakeStepSequence(8, 15.0f, 2.0f));
      model.AddSequence("Run", MakeStepSequence(8, 15.0f, 4.0f));
      model.AddSequence("Crouch", MakeStepSequence(8, 15.0f, 1.0f));
      model.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
    });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Fidgeter", "Plain", "Mover"});
  }

  // The default settings: average 20 s, variance 4.
  static void AddSettings(CModel& model) { model.SetPropertyFromText("Fidget Settings", "CFidgetSettings", nullptr); }
};

} // namespace EntityTest
