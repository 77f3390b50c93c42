// The warp and quellor effect behaviours: the strength of the warp and the
// entity's play ratio over time, the end of the warp, the entity's death
// when asked, and what the behaviour does when its entity goes away.

#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"

#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorStack.h"
#include "entities/orvane/OrvaneQuellorEffectBehavior.h"
#include "entities/orvane/OrvaneWarpEffectBehavior.h"
#include "graphics/Sequence.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/effects/SimpleWarpEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace
{
// Steps of an eighth of a second meet the times the cases name exactly.
constexpr float kWarpStep = 0.125f;

class WarpEffectBehaviorsTest : public ::testing::Test
{
protected:
  void SetUp() override { m_entity.ResetProperties(); }

  // A warp of one second with its own effect.
  static std::unique_ptr<COrvaneWarpEffectBehavior> MakeWarp(bool warpIn, bool fadeIn)
  {
    auto warp = std::make_unique<COrvaneWarpEffectBehavior>();
    warp->SetPropertyFromText("Warp In", warpIn ? "1" : "0", nullptr);
    warp->SetPropertyFromText("Fade In", fadeIn ? "1" : "0", nullptr);
    auto* effect = new CSimpleWarpEffect;
    effect->ResetProperties();
    warp->SetWarpEffect(effect);
    return warp;
  }
  bool Attached(const CRenderEffect* effect) const { return m_entity.HasRenderEffect(effect); }

  CEntityAnimated m_entity;
};

TEST_F(WarpEffectBehaviorsTest, StrengthAndPlayRatioFollowTheTime)
{
  struct SSample {
    float time;
    float strength;
    float playRatio;
  };
  struct SCase {
    const char* what;
    bool warpIn;
    bool fadeIn;
    std::vector<SSample> samples;
    float endRatio;
  };
  const SCase cases[] = {
      {"warp in, fading",
       true,
       true,
       {{0.125f, 1.0f, 0.0f}, {0.25f, 1.0f, 0.0f}, {0.625f, 0.5f, 0.5f}, {1.0f, 0.0f, 1.0f}},
       1.0f},
      {"warp out, fading", false, true, {{0.25f, 1.0f, 1.0f}, {0.625f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}}, 0.0f},
      // Without fading the warp starts at once and the ratio stays as it was.
      {"warp in, not fading", true, false, {{0.25f, 0.75f, 0.3f}, {0.5f, 0.5f, 0.3f}, {1.0f, 0.0f, 0.3f}}, 0.3f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_entity.SetPlayRatio(0.3f);
    std::unique_ptr<COrvaneWarpEffectBehavior> warp = MakeWarp(c.warpIn, c.fadeIn);
    ASSERT_TRUE(warp->Begin(&m_entity));
    EXPECT_TRUE(Attached(warp->GetWarpEffect()));
    EXPECT_NE(m_entity.GetFlags() & LayerPartVisible, 0u);
    float time = 0.0f;
    for (const SSample& sample : c.samples) {
      while (time < sample.time) {
        ASSERT_TRUE(warp->Update(kWarpStep, &m_entity));
        time += kWarpStep;
      }
      SCOPED_TRACE(sample.time);
      EXPECT_FLOAT_EQ(warp->GetWarpEffect()->GetIntensity(), sample.strength);
      EXPECT_FLOAT_EQ(m_entity.GetPlayRatio(), sample.playRatio);
    }
    // The last state shows for one update; the next one ends the warp.
    EXPECT_FALSE(warp->Update(kWarpStep, &m_entity));
    EXPECT_FALSE(Attached(warp->GetWarpEffect()));
    EXPECT_FLOAT_EQ(m_entity.GetPlayRatio(), c.endRatio);
    EXPECT_EQ(warp->GetConnectedEntity(), nullptr);
  }
}

// A template saved part-way starts its copies part-way.
TEST_F(WarpEffectBehaviorsTest, ASavedElapsedTimeCarriesIntoCopies)
{
  std::unique_ptr<COrvaneWarpEffectBehavior> warp = MakeWarp(true, false);
  warp->SetPropertyFromText("Cur Warp Time", "0.5", nullptr);
  std::unique_ptr<COrvaneWarpEffectBehavior> copy(static_cast<COrvaneWarpEffectBehavior*>(warp->Clone()));
  ASSERT_TRUE(copy->Begin(&m_entity));
  ASSERT_TRUE(copy->Update(kWarpStep, &m_entity));
  EXPECT_FLOAT_EQ(copy->GetWarpEffect()->GetIntensity(), 0.375f);
}

TEST_F(WarpEffectBehaviorsTest, AnEndedWarpDetachesAndKillsWhenAsked)
{
  struct SCase {
    bool deleteWhenFinished;
    bool dies;
  };
  for (const SCase& c : {SCase{false, false}, SCase{true, true}}) {
    SCOPED_TRACE(c.deleteWhenFinished);
    CEntityAnimated entity;
    entity.ResetProperties();
    auto* warp = MakeWarp(true, true).release();
    warp->SetPropertyFromText("Delete When Finished", c.deleteWhenFinished ? "1" : "0", nullptr);
    CWarpEffect* effect = warp->GetWarpEffect();
    ASSERT_TRUE(entity.GetBehaviorStack().PushAccepted(&entity, warp, 1));
    entity.GetBehaviorStack().Update(kWarpStep, &entity);
    EXPECT_TRUE(entity.HasRenderEffect(effect));
    // Ended early: the stack is cleared before the warp is over.
    entity.GetBehaviorStack().Clear(&entity);
    EXPECT_FALSE(entity.HasRenderEffect(effect));
    EXPECT_EQ((entity.GetFlags() & LayerPartMarkedForDeletion) != 0, c.dies);
  }
}

TEST_F(WarpEffectBehaviorsTest, OnlyItsOwnEntitysDeletionIsHeard)
{
  std::unique_ptr<COrvaneWarpEffectBehavior> warp = MakeWarp(true, true);
  ASSERT_TRUE(warp->Begin(&m_entity));
  CEntityAnimated other;
  warp->Notify(&other, "Delete");
  EXPECT_EQ(warp->GetConnectedEntity(), &m_entity);
  EXPECT_TRUE(Attached(warp->GetWarpEffect()));
  warp->Notify(&m_entity, "delete");
  EXPECT_EQ(warp->GetConnectedEntity(), nullptr);
  EXPECT_FALSE(Attached(warp->GetWarpEffect()));
}

// A warp without its effect still times the play ratio.
TEST_F(WarpEffectBehaviorsTest, AWarpWithoutEffectStillFades)
{
  COrvaneWarpEffectBehavior warp;
  ASSERT_TRUE(warp.Begin(&m_entity));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(warp.Update(kWarpStep, &m_entity));
  }
  EXPECT_FLOAT_EQ(m_entity.GetPlayRatio(), 0.5f);
}

TEST_F(WarpEffectBehaviorsTest, TheQuellorOverlayIsAttachedAndStartsAtZeroWithoutFourFacings)
{
  COrvaneQuellorEffectBehavior quellor;
  auto* overlay = new CSimpleOverlayEffect;
  overlay->ResetProperties();
  overlay->SetCurrentFrame(7);
  quellor.SetOverlay(overlay);
  ASSERT_TRUE(quellor.Begin(&m_entity));
  EXPECT_TRUE(Attached(overlay));
  EXPECT_EQ(overlay->GetCurrentFrame(), 0);
  quellor.End(&m_entity);
  EXPECT_FALSE(Attached(overlay));
}

// An entity of four facings turned to the third, and a 32-frame overlay at
// 8 frames a second divided into four blocks: the overlay plays the third
// block's eight frames from frame 16, then steps past its last frame.
class QuellorOverlayTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(ModelTest::WriteModelFile(
        "Turner", [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(4, 1, 10.0f)); }));
    ModelTest::SetModelTable({"Turner"});
    CSequence overlay;
    overlay.ResetProperties();
    for (std::uint32_t i = 0; i < 32; ++i) {
      auto* frame = new CFrame();
      GraphicsTest::MakePackedSprite16(*frame, 4, 4, i + 1);
      overlay.AddFrame(frame);
    }
    overlay.SetFramesPerSecond(8.0f);
    ASSERT_TRUE(WriteCacheFile(&overlay, "Cache/Sequences/Quellor.seq16"));
    const char* names[] = {"Quellor"};
    GetSequenceTable().SetEntries(names, 1);
    m_entity.ResetProperties();
    m_entity.SetModel(1);
    ASSERT_TRUE(m_entity.SetSequence("Idle"));
  }
  void TearDown() override
  {
    GetSequenceTable().SetEntries(nullptr, 0);
    ModelTest::SetModelTable({});
    ModelTest::ModelFiles::TearDown();
  }

  // A quellor of two seconds, with its overlay of "Num Rotations" 4.
  static std::unique_ptr<COrvaneQuellorEffectBehavior> MakeQuellor()
  {
    auto quellor = std::make_unique<COrvaneQuellorEffectBehavior>();
    quellor->ResetProperties();
    quellor->SetPropertyFromText("Warp Time", "2", nullptr);
    quellor->SetPropertyFromText("Num Rotations", "4", nullptr);
    auto* overlay = new CSimpleOverlayEffect;
    overlay->ResetProperties();
    overlay->SetPropertyFromText("Overlay Effect", "Quellor", nullptr);
    quellor->SetOverlay(overlay);
    return quellor;
  }

  CEntityAnimated m_entity;
};

TEST_F(QuellorOverlayTest, TheOverlayPlaysTheBlockOfTheFacingThenStepsPastItsEnd)
{
  m_entity.SetFacingAngle(std::numbers::pi_v<float>);
  std::unique_ptr<COrvaneQuellorEffectBehavior> quellor = MakeQuellor();
  CSimpleOverlayEffect* overlay = quellor->GetOverlay();
  ASSERT_EQ(overlay->GetFrameCount(), 32);
  ASSERT_TRUE(quellor->Begin(&m_entity));
  EXPECT_EQ(overlay->GetCurrentFrame(), 16);
  // Steps of an eighth of a second advance the overlay one frame each while
  // 8 frames a second times the elapsed time stays below 32 / 4.
  std::vector<int> frames;
  for (int step = 0; step < 9; ++step) {
    ASSERT_TRUE(quellor->Update(kWarpStep, &m_entity));
    frames.push_back(overlay->GetCurrentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 33, 33}));
}

TEST_F(QuellorOverlayTest, ANegativeOffsetTakesThePreviousBlock)
{
  m_entity.GetCurrentSequence()->SetRotationalRange(-0.5f, 2.0f * std::numbers::pi_v<float>);
  struct SCase {
    float facing;
    int startFrame;
  };
  // Facing 0 is rotation 0 and wraps to the last block; pi is rotation 2.
  for (const SCase& c : {SCase{0.0f, 24}, SCase{std::numbers::pi_v<float>, 8}}) {
    SCOPED_TRACE(c.facing);
    m_entity.SetFacingAngle(c.facing);
    std::unique_ptr<COrvaneQuellorEffectBehavior> quellor = MakeQuellor();
    ASSERT_TRUE(quellor->Begin(&m_entity));
    EXPECT_EQ(quellor->GetOverlay()->GetCurrentFrame(), c.startFrame);
    quellor->End(&m_entity);
  }
}
} // namespace
