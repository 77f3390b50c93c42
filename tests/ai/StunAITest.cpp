// The stun AI's five states, the flags it takes and gives back, its warp
// effect and its messages; the alert AI that turns to the target.

#include "ai/combat/StunAI.h"

#include "ai/alert/TurnToTargetAlertAI.h"
#include "core/FastMath.h"
#include "entities/EntityAnimated.h"
#include "graphics/Sequence.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/StateDoneMessage.h"
#include "kit/ai/MessageSpyAI.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/world/KitGame.h"
#include "kit/world/KitLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

constexpr std::uint32_t kImmunityBit = 0x0008;
constexpr std::uint32_t kOtherCategory = 0x0002;

class CCategoryGame : public CKitGame
{
public:
  std::uint32_t GetImmuneToPsycheDisplacementCategoryMask() const override { return kImmunityBit; }
};

// An entity without a model: its fall and get-up have no animation, so each
// takes one update.
class StunAITest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const char* sequences[] = {"Stun Effect"};
    GetSequenceTable().SetEntries(sequences, 1);
    layer = std::make_unique<CKitLayer>();
    layer->SetGameContext(&game);
    entity = new CEntityAnimated;
    entity->ResetProperties();
    entity->SetName("Stunned");
    entity->SetPosition(100.0f, 100.0f);
    entity->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | kOtherCategory);
    ASSERT_TRUE(layer->CLayer::AddPart(entity));
    spy = new CMessageSpyAI;
    entity->AddAI(spy);
    stun = std::make_unique<CStunAI>();
    stun->ResetProperties();
    stun->SetTimeToStun(2.0f);
  }

  void TearDown() override
  {
    stun.reset();
    layer.reset();
    GetSequenceTable().SetEntries(nullptr, 0);
  }

  // Updates until the state changes; the number of updates it took.
  int UpdatesUntilStateLeaves(CStunAI::EStunState state, float step)
  {
    int updates = 0;
    while (stun->GetState() == state && updates < 100) {
      stun->Update(entity, step);
      ++updates;
    }
    return updates;
  }
  void Start()
  {
    stun->Begin(entity);
    stun->Update(entity, 0.1f);
    ASSERT_EQ(stun->GetState(), CStunAI::StunFalling);
    stun->Update(entity, 0.1f);
    ASSERT_EQ(stun->GetState(), CStunAI::StunWaiting);
  }

  CCategoryGame game;
  std::unique_ptr<CKitLayer> layer;
  CEntityAnimated* entity = nullptr;
  CMessageSpyAI* spy = nullptr;
  std::unique_ptr<CStunAI> stun;
};

TEST_F(StunAITest, WaitsItsTimeInWholeStepsAndStopsTheCountDownAtZero)
{
  struct SCase {
    float before;
    float step;
    int updates;
  };
  // 2.0 s in steps of 0.5 s leaves on the fourth update; after 1.6 s, one
  // step of 0.7 s ends it at 0 rather than below.
  for (const SCase& c : {SCase{0.0f, 0.5f, 4}, SCase{1.6f, 0.7f, 1}}) {
    stun->SetTimeToStun(2.0f);
    Start();
    if (c.before > 0.0f) {
      stun->Update(entity, c.before);
    }
    EXPECT_EQ(UpdatesUntilStateLeaves(CStunAI::StunWaiting, c.step), c.updates) << c.step;
    EXPECT_EQ(stun->GetCountDown(), 0.0f);
    EXPECT_EQ(stun->GetState(), CStunAI::StunGettingUp);
    stun->Update(entity, c.step);
    EXPECT_EQ(stun->GetState(), CStunAI::StunDone);
  }
}

TEST_F(StunAITest, LyingStunnedTheEntityIsNotCollideableAndIsImmune)
{
  Start();
  EXPECT_EQ(entity->GetFlags() & LayerPartCollideable, 0u);
  EXPECT_EQ(entity->GetFlags() & kImmunityBit, kImmunityBit);
  EXPECT_EQ(stun->GetOldFlag(), static_cast<std::uint32_t>(LayerPartCollideable));
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 0.5f);
  EXPECT_EQ(entity->GetFlags() & LayerPartCollideable, 0u) << "still getting up";
  stun->Update(entity, 0.5f);
  ASSERT_EQ(stun->GetState(), CStunAI::StunDone);
  EXPECT_EQ(entity->GetFlags() & (LayerPartCollideable | kImmunityBit | kOtherCategory),
            static_cast<std::uint32_t>(LayerPartCollideable | kOtherCategory));
  EXPECT_EQ(stun->GetOldFlag(), 0u);
}

TEST_F(StunAITest, OnlyTheBitsThatWereSetComeBack)
{
  for (const std::uint32_t before : {0u, static_cast<std::uint32_t>(kImmunityBit),
                                     static_cast<std::uint32_t>(LayerPartCollideable | kImmunityBit)}) {
    entity->ClearFlags(LayerPartCollideable | kImmunityBit);
    entity->SetFlags(before);
    stun->Begin(entity);
    for (int i = 0; i < 100 && stun->GetState() != CStunAI::StunDone; ++i) {
      stun->Update(entity, 0.5f);
    }
    EXPECT_EQ(entity->GetFlags() & (LayerPartCollideable | kImmunityBit), before) << std::hex << before;
  }
}

TEST_F(StunAITest, WhenDoneItEnablesThePlayerAndReportsAIDoneAtEveryUpdate)
{
  Start();
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f);
  stun->Update(entity, 0.1f);
  ASSERT_EQ(stun->GetState(), CStunAI::StunDone);
  EXPECT_TRUE(spy->messages.empty());
  stun->Update(entity, 0.1f);
  EXPECT_EQ(spy->messages, (TNames{"CEnablePlayerMessage", "AI Done"}));
  EXPECT_EQ(stun->GetAttachedTo(), nullptr) << "no longer listening";
  stun->Update(entity, 0.1f);
  EXPECT_EQ(spy->messages.size(), 4u);
}

TEST_F(StunAITest, TheWarpEffectLastsFromTheStartToTheEndOfTheWait)
{
  stun->Begin(entity);
  stun->Update(entity, 0.1f);
  CSimpleWarpEffect* effect = stun->GetWarpEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetWarpEffect(), 0);
  EXPECT_EQ(entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), effect);
  stun->Update(entity, 0.1f);
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f);
  EXPECT_EQ(stun->GetWarpEffect(), nullptr);
  EXPECT_EQ(entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
}

TEST_F(StunAITest, WithoutShowEffectOrAStunEffectNoWarpIsMadeAndTheStunGoesOn)
{
  for (const bool tableHasEffect : {true, false}) {
    if (!tableHasEffect) {
      const char* sequences[] = {"Sparkle"};
      GetSequenceTable().SetEntries(sequences, 1);
    }
    stun->SetShowEffect(!tableHasEffect);
    Start();
    EXPECT_EQ(stun->GetWarpEffect(), nullptr);
    EXPECT_EQ(entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
    EXPECT_EQ(UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f), 2);
  }
}

TEST_F(StunAITest, DyingWhileStunnedGivesTheFlagsBackAndTakesTheEffectOff)
{
  Start();
  ASSERT_NE(stun->GetWarpEffect(), nullptr);
  entity->Broadcast("Died");
  EXPECT_EQ(entity->GetFlags() & (LayerPartCollideable | kImmunityBit),
            static_cast<std::uint32_t>(LayerPartCollideable));
  EXPECT_EQ(stun->GetWarpEffect(), nullptr);
  EXPECT_EQ(entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
  EXPECT_EQ(stun->GetAttachedTo(), nullptr);
  EXPECT_EQ(spy->messages, (TNames{"CEnablePlayerMessage"}));
}

TEST_F(StunAITest, AnEntityDeletedWhileStunnedIsForgotten)
{
  Start();
  layer.reset();
  EXPECT_EQ(stun->GetAttachedTo(), nullptr);
  stun.reset();
}

TEST_F(StunAITest, DeletingTheAIReleasesTheEntity)
{
  Start();
  stun.reset();
  EXPECT_EQ(entity->GetFlags() & (LayerPartCollideable | kImmunityBit),
            static_cast<std::uint32_t>(LayerPartCollideable));
  EXPECT_EQ(entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
}

TEST_F(StunAITest, IgnoreBeginKeepsTheStateOnce)
{
  Start();
  stun->SetIgnoreBegin(true);
  stun->Begin(entity);
  EXPECT_EQ(stun->GetState(), CStunAI::StunWaiting);
  stun->Begin(entity);
  EXPECT_EQ(stun->GetState(), CStunAI::StunStart);
}

TEST_F(StunAITest, AnOwnerThatIsNotAnimatedIsDoneAtOnce)
{
  CFreeRangePoly* plain = layer->AddPart("Plain", 300.0f, 100.0f);
  auto* plainSpy = new CMessageSpyAI;
  plain->AddAI(plainSpy);
  stun->Begin(plain);
  stun->Update(plain, 0.1f);
  EXPECT_EQ(stun->GetState(), CStunAI::StunDone);
  EXPECT_EQ(plainSpy->messages, (TNames{"CEnablePlayerMessage", "AI Done"}));
  EXPECT_NE(plain->GetFlags() & LayerPartCollideable, 0u);
}

TEST_F(StunAITest, ItRefusesInterruptionsAndSwallowsDamageMessages)
{
  CCanInterruptMessage question;
  EXPECT_TRUE(stun->HandleMessage(entity, question));
  EXPECT_FALSE(question.GetAnswer());
  CDamagedMessage damaged(5.0f, 0, nullptr, nullptr);
  EXPECT_TRUE(stun->HandleMessage(entity, damaged));
  CAIMessage other("Open Door");
  EXPECT_FALSE(stun->HandleMessage(entity, other));
}

TEST_F(StunAITest, AStateDoneMessageReleasesTheEntity)
{
  Start();
  CStateDoneMessage done;
  EXPECT_TRUE(stun->HandleMessage(entity, done));
  EXPECT_EQ(stun->GetAttachedTo(), nullptr);
  EXPECT_NE(entity->GetFlags() & LayerPartCollideable, 0u);
  EXPECT_EQ(spy->messages, (TNames{"CEnablePlayerMessage", "CEnablePlayerMessage"}));
  CFreeRangePoly* plain = layer->AddPart("Plain", 300.0f, 100.0f);
  EXPECT_FALSE(stun->HandleMessage(plain, done));
}

TEST_F(StunAITest, AStunSavedWhileWaitingKeepsItsState)
{
  Start();
  stun->Update(entity, 0.5f);
  for (const bool binary : {false, true}) {
    const std::string saved = binary ? ObjectToBinary(stun.get()) : ObjectToText(stun.get());
    CStunAI loaded;
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(&loaded, saved));
    } else {
      ObjectFromText(&loaded, saved);
    }
    EXPECT_EQ(loaded.GetState(), CStunAI::StunWaiting);
    EXPECT_FLOAT_EQ(loaded.GetCountDown(), 1.5f);
    EXPECT_EQ(loaded.GetOldFlag(), stun->GetOldFlag());
    ASSERT_NE(loaded.GetWarpEffect(), nullptr);
    EXPECT_EQ(loaded.GetWarpEffect()->GetWarpEffect(), 0);
  }
}

// --- The alert AI ---

class TurnToTargetAlertTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    layer = std::make_unique<CKitLayer>();
    layer->SetGameContext(&game);
    entity = new CEntityAnimated;
    entity->ResetProperties();
    entity->SetPosition(100.0f, 100.0f);
    entity->SetFlags(LayerPartActive | LayerPartVisible);
    ASSERT_TRUE(layer->CLayer::AddPart(entity));
    alert.ResetProperties();
  }

  CKitGame game;
  std::unique_ptr<CKitLayer> layer;
  CEntityAnimated* entity = nullptr;
  CTurnToTargetAlertAI alert;
};

TEST_F(TurnToTargetAlertTest, WithoutATargetItTurnsOnceToTheTargetingPoint)
{
  entity->SetTargetingPoint(SFloatPair{100.0f, 50.0f});
  alert.Begin(entity);
  const float angle = alert.GetTurnBehavior().GetAngleToTurnTo();
  EXPECT_NEAR(angle, 1.5f * 3.14159265f, 0.01f) << "straight up, wrapped into [0, 2 pi)";
  entity->SetTargetingPoint(SFloatPair{200.0f, 100.0f});
  alert.Update(entity, 0.1f);
  EXPECT_EQ(alert.GetTurnBehavior().GetAngleToTurnTo(), angle) << "the point is read only at the start";
}

TEST_F(TurnToTargetAlertTest, ItFollowsItsCurrentTarget)
{
  CFreeRangePoly* target = layer->AddPart("Target", 200.0f, 100.0f);
  entity->SetCurrentTarget(target);
  alert.Begin(entity);
  EXPECT_NEAR(alert.GetTurnBehavior().GetAngleToTurnTo(), 0.0f, 0.01f);
  CFreeRangePoly* below = layer->AddPart("Below", 100.0f, 200.0f);
  entity->SetCurrentTarget(below);
  alert.Update(entity, 0.1f);
  EXPECT_NEAR(alert.GetTurnBehavior().GetAngleToTurnTo(), 0.5f * 3.14159265f, 0.01f);
}

TEST_F(TurnToTargetAlertTest, AnOwnerThatIsNotAnimatedIsLeftAlone)
{
  CFreeRangePoly* plain = layer->AddPart("Plain", 300.0f, 100.0f);
  EXPECT_FALSE(alert.Begin(plain));
  alert.Update(plain, 0.1f);
}

} // namespace
