#pragma once
// Models for the turning, idle and move tests, beside those of the entity
// tests: "Fidgeter" (fidget settings; "Idle" 4 frames, "Fidget" 12 frames at
// 15 per second, "IdleCrouch", "FidgetCrouch") and "Plain" (settings but no
// fidget sequence).

#include "EntityTestSupport.h"

#include "entities/FidgetSettings.h"

namespace EntityTest
{

constexpr int kFidgeter = 5;
constexpr int kPlain = 6;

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
    const char* names[] = {"None", "Crate", "Walker", "Bare", "Spiky", "Fidgeter", "Plain"};
    GetModelTable().SetEntries(names, 7);
  }

  // The default settings: average 20 s, variance 4.
  static void AddSettings(CModel& model) { model.SetPropertyFromText("Fidget Settings", "CFidgetSettings", nullptr); }
};

} // namespace EntityTest
