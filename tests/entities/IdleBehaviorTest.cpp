/*
 * Checks how long an idling entity waits between fidgets and how the idle behaviour plays them.
 * The first tests draw waits straight from the settings; the later ones create a behaviour for an
 * entity, call Begin on it and step it with Update, reading the entity's sequence and frame
 * afterwards. Begin draws random values, so tests that need exact ones overwrite them after that
 * call.
 */
#include "kit/entities/MovementTestSupport.h"

#include "core/Random.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityWalking.h"
#include "entities/FidgetSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace EntityTest;

// ResetProperties comes first because it sets the defaults, which would otherwise replace the two
// values given here. The caller receives a raw pointer from new.
CFidgetSettings* NewSettings(float average, float variance)
{
  auto* settings = new CFidgetSettings();
  settings->ResetProperties();
  settings->SetAverageTime(average);
  settings->SetVariance(variance);
  return settings;
}

TEST(FidgetSettings, VarianceZeroAlwaysGivesTheAverage)
{
  std::unique_ptr<CFidgetSettings> settings(NewSettings(20.0f, 0.0f));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(settings->GetNextFidgetTime(), 20.0f);
  }
}

// c = atan 5 = 1.3734: draws below c / (c + pi / 2) = 0.46648 fall below the
// average; r = 0 gives 0.
TEST(FidgetSettings, CauchyDrawsAroundTheAverage)
{
  std::unique_ptr<CFidgetSettings> settings(NewSettings(20.0f, 4.0f));
  EXPECT_NEAR(settings->GetFidgetTimeFor(0.0f), 0.0f, 1e-4f);
  // The average over the variance is 20 / 4 = 5, hence atan 5; 1.3734 / (1.3734 + 1.5708) =
  // 0.46648, the draw that lands on the average itself.
  EXPECT_NEAR(settings->GetFidgetTimeFor(0.46648f), 20.0f, 0.01f);
  // A fixed seed makes the share counted below the same on every run.
  GetSharedRandom().Seed(12345);
  constexpr int kDraws = 100000;
  int below = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float time = settings->GetNextFidgetTime();
    ASSERT_GE(time, 0.0f);
    below += time < 20.0f ? 1 : 0;
  }
  // With 100000 draws the share has a standard deviation of about 0.16 percentage points, so the
  // tolerance of 0.5 is roughly three of them.
  EXPECT_NEAR(100.0 * below / kDraws, 46.65, 0.5);
}

TEST(FidgetSettings, DefaultsAreAverageTwentyVarianceFour)
{
  CFidgetSettings settings;
  settings.ResetProperties();
  EXPECT_EQ(settings.GetAverageTime(), 20.0f);
  // A draw of 0.3 lies off the average only if the default variance is not zero.
  EXPECT_NE(settings.GetFidgetTimeFor(0.3f), 20.0f);
}

class Idle : public MovementModels
{
protected:
  // A begun idle behaviour on a new entity of the model, with the first
  // fidget due at the next step.
  std::unique_ptr<CEntityBehaviorIdle> BeginIdle(CEntityAnimated& entity)
  {
    // The creator returns a base pointer, hence the cast. 1000 seconds keep the behaviour from
    // running out during a test.
    std::unique_ptr<CEntityBehaviorIdle> idle(static_cast<CEntityBehaviorIdle*>(CreateIdleBehavior(&entity, 1000.0f)));
    EXPECT_NE(idle, nullptr);
    EXPECT_TRUE(idle->Begin(&entity));
    // Begin has just drawn a rate, a wait and a start frame at random; these must be replaced
    // after it, or it would overwrite them. Variance 0 makes the next wait exactly 20.
    idle->SetRateFactor(1.0f);
    idle->SetTimeUntilNextFidget(0.0f);
    idle->SetOverrideSettings(NewSettings(20.0f, 0.0f));
    entity.SetCurrentFrame(0.0f);
    return idle;
  }
};

TEST_F(Idle, CreatorNeedsTheIdleSequence)
{
  // Model 0 gives the entity no idle sequence, so the creator returns null instead of a behaviour.
  std::unique_ptr<CEntityAnimated> bare(NewEntity("bare", 0));
  EXPECT_EQ(CreateIdleBehavior(bare.get(), 5.0f), nullptr);
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  std::unique_ptr<CEntityBehaviorIdle> idle(static_cast<CEntityBehaviorIdle*>(CreateIdleBehavior(crate.get(), 5.0f)));
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->GetNumSeconds(), 5.0f);
  EXPECT_EQ(idle->GetStateFlags(), CEntityBehavior::BehaviorMadeInCode);
}

// First set-up: idle sequence, play ratio 1, a random start frame and rate,
// and the first fidget between a quarter and seven quarters of the average.
TEST_F(Idle, BeginDrawsFrameRateAndFirstWait)
{
  std::unique_ptr<CEntityAnimated> entity(NewEntity("fidgeter", kFidgeter));
  // The flag and the ratio start at values Begin has to change, so that the checks on them mean
  // something.
  entity->SetFlags(LayerPartStationary);
  entity->SetPlayRatio(0.25f);
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    GetSharedRandom().Seed(seed);
    std::unique_ptr<CEntityBehavior> idle(CreateIdleBehavior(entity.get(), 10.0f));
    ASSERT_TRUE(idle->Begin(entity.get()));
    const auto& begun = static_cast<const CEntityBehaviorIdle&>(*idle);
    EXPECT_STREQ(entity->GetCurrentSequenceName(), "Idle");
    EXPECT_EQ(entity->GetPlayRatio(), 1.0f);
    EXPECT_EQ(entity->GetFlags() & LayerPartStationary, 0u);
    EXPECT_GE(begun.GetRateFactor(), 0.9f);
    EXPECT_LT(begun.GetRateFactor(), 1.1f);
    // With an average of 20 the bounds are 20 * 0.25 = 5 and 20 * 1.75 = 35.
    EXPECT_GE(begun.GetTimeUntilNextFidget(), 5.0f);
    EXPECT_LT(begun.GetTimeUntilNextFidget(), 35.0f);
    EXPECT_LT(entity->GetCurrentFrame(), 4.0f);
  }
}

// 12 frames at 15 per second, steps of 1/15 s: the step that starts the
// fidget reaches frame 1; the twelfth reaches 12, switches back to "Idle" at
// frame 0 and waits exactly the average again (variance 0).
TEST_F(Idle, TwelveFrameFidgetTimeline)
{
  constexpr float kStep = 1.0f / 15.0f;
  std::unique_ptr<CEntityAnimated> entity(NewEntity("fidgeter", kFidgeter));
  std::unique_ptr<CEntityBehaviorIdle> idle = BeginIdle(*entity);
  for (int update = 1; update <= 11; ++update) {
    // At rate factor 1 each step is worth 15 * 1/15 = 1 frame, so the frame equals the number of
    // updates.
    ASSERT_TRUE(idle->Update(kStep, entity.get()));
    EXPECT_STREQ(entity->GetCurrentSequenceName(), "Fidget") << update;
    EXPECT_TRUE(idle->IsFidgeting());
    EXPECT_FLOAT_EQ(entity->GetCurrentFrame(), static_cast<float>(update));
  }
  ASSERT_TRUE(idle->Update(kStep, entity.get()));
  EXPECT_STREQ(entity->GetCurrentSequenceName(), "Idle");
  EXPECT_FALSE(idle->IsFidgeting());
  EXPECT_FLOAT_EQ(entity->GetCurrentFrame(), 0.0f);
  EXPECT_EQ(idle->GetTimeUntilNextFidget(), 20.0f);
}

// With settings but no fidget sequence, the idle sequence restarts at 0 and
// the timer is drawn again once it has played through.
TEST_F(Idle, SettingsWithoutFidgetSequenceReplayTheIdle)
{
  constexpr float kStep = 1.0f / 15.0f;
  std::unique_ptr<CEntityAnimated> entity(NewEntity("plain", kPlain));
  std::unique_ptr<CEntityBehaviorIdle> idle = BeginIdle(*entity);
  // Starting from frame 2 tells a restart from plain playing on: a restart gives 0 + 1 = 1 after
  // the step, playing on would give 3.
  entity->SetCurrentFrame(2.0f);
  ASSERT_TRUE(idle->Update(kStep, entity.get()));
  EXPECT_TRUE(idle->IsFidgeting());
  EXPECT_STREQ(entity->GetCurrentSequenceName(), "Idle");
  EXPECT_FLOAT_EQ(entity->GetCurrentFrame(), 1.0f);
  // Three more steps go from frame 1 to 4, where the idle sequence has played through and the
  // fidget ends.
  for (int update = 0; update < 3; ++update) {
    ASSERT_TRUE(idle->Update(kStep, entity.get()));
  }
  EXPECT_FALSE(idle->IsFidgeting());
  EXPECT_EQ(idle->GetTimeUntilNextFidget(), 20.0f);
}

TEST_F(Idle, ModelWithoutSettingsNeverFidgets)
{
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  std::unique_ptr<CEntityBehaviorIdle> idle(static_cast<CEntityBehaviorIdle*>(CreateIdleBehavior(crate.get(), 1.0f)));
  ASSERT_TRUE(idle->Begin(crate.get()));
  // The timer stands at 0, which would mean a fidget is due at once if the model had settings.
  EXPECT_EQ(idle->GetTimeUntilNextFidget(), 0.0f);
  int updates = 0;
  while (idle->Update(0.25f, crate.get())) {
    EXPECT_FALSE(idle->IsFidgeting());
    ++updates;
  }
  // Four steps of 0.25 s use up the one second; the update that brings the time to zero still
  // returns true and the fifth returns false. 0.25 is exact in binary, so no rounding shifts the
  // count.
  EXPECT_EQ(updates, 4);
}

// A crouching walker idles in "IdleCrouch" and fidgets in "FidgetCrouch";
// standing up switches to "Idle" at the next step.
TEST_F(Idle, CrouchingWalkerIdlesAndFidgetsCrouched)
{
  auto walker = std::make_unique<CEntityWalking>();
  walker->ResetProperties();
  walker->SetModel(kFidgeter);
  walker->SetFlags(LayerPartActive);
  // The crouch must be set before Begin, which picks the idle sequence from the movement speed.
  walker->SetMovementSpeed(CEntityWalking::MovementCrouch);
  std::unique_ptr<CEntityBehaviorIdle> idle(
      static_cast<CEntityBehaviorIdle*>(CreateIdleBehavior(walker.get(), 100.0f)));
  ASSERT_TRUE(idle->Begin(walker.get()));
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "IdleCrouch");
  EXPECT_EQ(idle->GetMoveMode(), CEntityWalking::MovementCrouch);
  // Ten seconds of waiting keep a fidget out of the 0.1 s step, so the change of sequence comes
  // from the move mode alone.
  idle->SetTimeUntilNextFidget(10.0f);
  walker->SetMovementSpeed(CEntityWalking::MovementWalk);
  ASSERT_TRUE(idle->Update(0.1f, walker.get()));
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "Idle");
  walker->SetMovementSpeed(CEntityWalking::MovementCrouch);
  // Now the change back to crouching and a due fidget fall into one step, and the fidget must
  // already be the crouched one.
  idle->SetTimeUntilNextFidget(0.0f);
  ASSERT_TRUE(idle->Update(0.01f, walker.get()));
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "FidgetCrouch");
}

TEST(FidgetNames, FidgetFollowsTheIdleNameExactly)
{
  // Without a model no fidget sequence exists.
  EXPECT_STREQ(CFidgetSettings::GetFidgetSequenceName(nullptr, "Idle"), "Idle");
}

// Where no fidget sequence is found the idle name itself comes back, which is why the plain model
// replays its idle. The match is case-sensitive: "idle" stays "idle" even on the model that has
// "Fidget".
TEST_F(Idle, FidgetNamesTable)
{
  const CModel* fidgeter = GetModelTable().GetModel(kFidgeter);
  const CModel* plain = GetModelTable().GetModel(kPlain);
  ASSERT_NE(fidgeter, nullptr);
  struct SCase {
    const CModel* model;
    const char* idle;
    const char* expected;
  };
  const SCase cases[] = {
      {fidgeter, "Idle", "Fidget"}, {fidgeter, "IdleCrouch", "FidgetCrouch"}, {fidgeter, "idle", "idle"},
      {plain, "Idle", "Idle"},      {plain, "IdleCrouch", "IdleCrouch"},
  };
  for (const SCase& c : cases) {
    EXPECT_STREQ(CFidgetSettings::GetFidgetSequenceName(c.model, c.idle), c.expected) << c.idle;
  }
}

} // namespace
