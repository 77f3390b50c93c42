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
#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

// The one bit that CCategoryGame names as immunity. The other constant is a category the stun has
// no business with, there to show that it comes through unchanged.
constexpr std::uint32_t kImmunityBit = 0x0008;
constexpr std::uint32_t kOtherCategory = 0x0002;

// The stun AI gets its immunity bits from the game and has none of its own, so the fixture needs a
// game whose mask is known.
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
    // The only entry, so the effect's index is 0, the number the warp tests expect.
    const char* sequences[] = {"Stun Effect"};
    GetSequenceTable().SetEntries(sequences, 1);
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_entity = new CEntityAnimated;
    m_entity->ResetProperties();
    m_entity->SetName("Stunned");
    m_entity->SetPosition(100.0f, 100.0f);
    m_entity->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | kOtherCategory);
    // The layer owns the entity from here on and deletes it when it goes. The call is qualified
    // because CKitLayer has an AddPart of its own that takes a name and a place.
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_entity));
    m_spy = new CMessageSpyAI;
    // The spy belongs to the entity and notes what the entity is sent. The stun AI is deliberately
    // not added: the tests call its Begin and Update themselves, so each step is under their
    // control.
    m_entity->AddAI(m_spy);
    m_stun = std::make_unique<CStunAI>();
    m_stun->ResetProperties();
    m_stun->SetTimeToStun(2.0f);
  }

  void TearDown() override
  {
    // The stun goes first, because its destructor gives the entity its flags back and takes the
    // effect off. The sequence table is shared by the whole program and is emptied for the next
    // test.
    m_stun.reset();
    m_layer.reset();
    GetSequenceTable().SetEntries(nullptr, 0);
  }

  // Updates until the state changes; the number of updates it took.
  int UpdatesUntilStateLeaves(CStunAI::EStunState state, float step)
  {
    int updates = 0;
    // The limit of 100 turns a state that is never left into a wrong count instead of an endless
    // loop.
    while (m_stun->GetState() == state && updates < 100) {
      m_stun->Update(m_entity, step);
      ++updates;
    }
    return updates;
  }
  // Brings the stun to the start of its wait: Begin sets StunStart, the first update leads to
  // StunFalling and the second to StunWaiting. Neither update takes time off the count-down, so a
  // test finds the full stun time ahead.
  void Start()
  {
    m_stun->Begin(m_entity);
    m_stun->Update(m_entity, 0.1f);
    ASSERT_EQ(m_stun->GetState(), CStunAI::StunFalling);
    m_stun->Update(m_entity, 0.1f);
    ASSERT_EQ(m_stun->GetState(), CStunAI::StunWaiting);
  }

  // Declared before the layer, which keeps a pointer to it, so that the game is destroyed after
  // it.
  CCategoryGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  // Owned by the layer, as the spy is by the entity; both pointers dangle once the layer is reset.
  CEntityAnimated* m_entity = nullptr;
  CMessageSpyAI* m_spy = nullptr;
  std::unique_ptr<CStunAI> m_stun;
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
    // The second pass reuses an AI that has already reached StunDone, which also shows that Begin
    // starts it afresh.
    m_stun->SetTimeToStun(2.0f);
    Start();
    if (c.before > 0.0f) {
      m_stun->Update(m_entity, c.before);
    }
    EXPECT_EQ(UpdatesUntilStateLeaves(CStunAI::StunWaiting, c.step), c.updates) << c.step;
    // An exact comparison is right here: 2.0 less four times 0.5 has no rounding, and in the other
    // case 0.4 less 0.7 is held at 0.
    EXPECT_EQ(m_stun->GetCountDown(), 0.0f);
    EXPECT_EQ(m_stun->GetState(), CStunAI::StunGettingUp);
    m_stun->Update(m_entity, c.step);
    EXPECT_EQ(m_stun->GetState(), CStunAI::StunDone);
  }
}

TEST_F(StunAITest, LyingStunnedTheEntityIsNotCollideableAndIsImmune)
{
  Start();
  EXPECT_EQ(m_entity->GetFlags() & LayerPartCollideable, 0u);
  EXPECT_EQ(m_entity->GetFlags() & kImmunityBit, kImmunityBit);
  // The old flag holds what has to be given back. The entity was collideable but not immune, so
  // only the collideable bit is in it.
  EXPECT_EQ(m_stun->GetOldFlag(), static_cast<std::uint32_t>(LayerPartCollideable));
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 0.5f);
  EXPECT_EQ(m_entity->GetFlags() & LayerPartCollideable, 0u) << "still getting up";
  m_stun->Update(m_entity, 0.5f);
  ASSERT_EQ(m_stun->GetState(), CStunAI::StunDone);
  // Immunity goes because the entity lacked it before; the collideable bit returns and the
  // unrelated category was never touched.
  EXPECT_EQ(m_entity->GetFlags() & (LayerPartCollideable | kImmunityBit | kOtherCategory),
            static_cast<std::uint32_t>(LayerPartCollideable | kOtherCategory));
  // Emptied once the bits are returned, so a later release has nothing left to give back.
  EXPECT_EQ(m_stun->GetOldFlag(), 0u);
}

TEST_F(StunAITest, OnlyTheBitsThatWereSetComeBack)
{
  // Neither bit, immunity alone, and both. The collideable bit alone is what the fixture starts
  // with, and the test above covers it.
  for (const std::uint32_t before : {0u, static_cast<std::uint32_t>(kImmunityBit),
                                     static_cast<std::uint32_t>(LayerPartCollideable | kImmunityBit)}) {
    // Clears what the previous pass left, since SetFlags adds bits and does not take others away.
    m_entity->ClearFlags(LayerPartCollideable | kImmunityBit);
    m_entity->SetFlags(before);
    m_stun->Begin(m_entity);
    // With 0.5 s steps a pass takes seven updates: one to fall, one to lie down, four to wait out
    // 2 s and one to get up.
    for (int i = 0; i < 100 && m_stun->GetState() != CStunAI::StunDone; ++i) {
      m_stun->Update(m_entity, 0.5f);
    }
    EXPECT_EQ(m_entity->GetFlags() & (LayerPartCollideable | kImmunityBit), before) << std::hex << before;
  }
}

TEST_F(StunAITest, WhenDoneItEnablesThePlayerAndReportsAIDoneAtEveryUpdate)
{
  Start();
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f);
  m_stun->Update(m_entity, 0.1f);
  ASSERT_EQ(m_stun->GetState(), CStunAI::StunDone);
  // The update that reaches StunDone sends nothing; the report starts with the one after it.
  EXPECT_TRUE(m_spy->messages.empty());
  m_stun->Update(m_entity, 0.1f);
  EXPECT_EQ(m_spy->messages, (TNames{"CEnablePlayerMessage", "AI Done"}));
  EXPECT_EQ(m_stun->GetAttachedTo(), nullptr) << "no longer listening";
  m_stun->Update(m_entity, 0.1f);
  // The same pair again: the AI does not remember having reported, and goes on for as long as it
  // is updated.
  EXPECT_EQ(m_spy->messages.size(), 4u);
}

TEST_F(StunAITest, TheWarpEffectLastsFromTheStartToTheEndOfTheWait)
{
  m_stun->Begin(m_entity);
  m_stun->Update(m_entity, 0.1f);
  CSimpleWarpEffect* effect = m_stun->GetWarpEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetWarpEffect(), 0);
  // The AI's pointer and the entity's list name the same effect, so both have to be cleared when
  // it ends.
  EXPECT_EQ(m_entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), effect);
  m_stun->Update(m_entity, 0.1f);
  UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f);
  EXPECT_EQ(m_stun->GetWarpEffect(), nullptr);
  EXPECT_EQ(m_entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
}

TEST_F(StunAITest, WithoutShowEffectOrAStunEffectNoWarpIsMadeAndTheStunGoesOn)
{
  for (const bool tableHasEffect : {true, false}) {
    if (!tableHasEffect) {
      const char* sequences[] = {"Sparkle"};
      GetSequenceTable().SetEntries(sequences, 1);
    }
    // Each pass takes away one condition only: first the effect exists but is not to be shown,
    // then it is to be shown but the table has no such entry.
    m_stun->SetShowEffect(!tableHasEffect);
    Start();
    EXPECT_EQ(m_stun->GetWarpEffect(), nullptr);
    EXPECT_EQ(m_entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
    // 2 s in steps of 1 s: the wait is as long as with an effect.
    EXPECT_EQ(UpdatesUntilStateLeaves(CStunAI::StunWaiting, 1.0f), 2);
  }
}

TEST_F(StunAITest, DyingWhileStunnedGivesTheFlagsBackAndTakesTheEffectOff)
{
  Start();
  ASSERT_NE(m_stun->GetWarpEffect(), nullptr);
  // The stun is not among the entity's AIs, so the broadcast reaches it through its attachment to
  // the entity.
  m_entity->Broadcast("Died");
  EXPECT_EQ(m_entity->GetFlags() & (LayerPartCollideable | kImmunityBit),
            static_cast<std::uint32_t>(LayerPartCollideable));
  EXPECT_EQ(m_stun->GetWarpEffect(), nullptr);
  EXPECT_EQ(m_entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
  EXPECT_EQ(m_stun->GetAttachedTo(), nullptr);
  // No "AI Done" here: dying breaks the stun off, while the normal end reports both.
  EXPECT_EQ(m_spy->messages, (TNames{"CEnablePlayerMessage"}));
}

TEST_F(StunAITest, AnEntityDeletedWhileStunnedIsForgotten)
{
  Start();
  // Deletes the entity with the layer while the stun is still attached to it.
  m_layer.reset();
  EXPECT_EQ(m_stun->GetAttachedTo(), nullptr);
  // Runs the destructor with the entity already gone, when it has nothing to release. TearDown
  // then finds an empty pointer.
  m_stun.reset();
}

TEST_F(StunAITest, DeletingTheAIReleasesTheEntity)
{
  Start();
  // Nothing has ended the stun, so the flags and the effect can only be put right by the
  // destructor.
  m_stun.reset();
  EXPECT_EQ(m_entity->GetFlags() & (LayerPartCollideable | kImmunityBit),
            static_cast<std::uint32_t>(LayerPartCollideable));
  EXPECT_EQ(m_entity->FindFirstRenderEffect(CSimpleWarpEffect::GetStaticClassInfo()), nullptr);
}

TEST_F(StunAITest, IgnoreBeginKeepsTheStateOnce)
{
  Start();
  m_stun->SetIgnoreBegin(true);
  m_stun->Begin(m_entity);
  EXPECT_EQ(m_stun->GetState(), CStunAI::StunWaiting);
  // The first Begin used the request up, so this one restarts the stun.
  m_stun->Begin(m_entity);
  EXPECT_EQ(m_stun->GetState(), CStunAI::StunStart);
}

TEST_F(StunAITest, AnOwnerThatIsNotAnimatedIsDoneAtOnce)
{
  // A part of another class than CEntityAnimated, so it cannot fall or get up.
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 300.0f, 100.0f);
  auto* plainSpy = new CMessageSpyAI;
  plain->AddAI(plainSpy);
  m_stun->Begin(plain);
  m_stun->Update(plain, 0.1f);
  EXPECT_EQ(m_stun->GetState(), CStunAI::StunDone);
  // Being done and reporting it fall in the same update here, whereas an animated owner reports
  // one update later.
  EXPECT_EQ(plainSpy->messages, (TNames{"CEnablePlayerMessage", "AI Done"}));
  EXPECT_NE(plain->GetFlags() & LayerPartCollideable, 0u);
}

TEST_F(StunAITest, ItRefusesInterruptionsAndSwallowsDamageMessages)
{
  CCanInterruptMessage question;
  EXPECT_TRUE(m_stun->HandleMessage(m_entity, question));
  // The message counts as handled, and the answer it carries back is no.
  EXPECT_FALSE(question.GetAnswer());
  CDamagedMessage damaged(5.0f, 0, nullptr, nullptr);
  EXPECT_TRUE(m_stun->HandleMessage(m_entity, damaged));
  CAIMessage other("Open Door");
  EXPECT_FALSE(m_stun->HandleMessage(m_entity, other));
}

TEST_F(StunAITest, AStateDoneMessageReleasesTheEntity)
{
  Start();
  CStateDoneMessage done;
  EXPECT_TRUE(m_stun->HandleMessage(m_entity, done));
  EXPECT_EQ(m_stun->GetAttachedTo(), nullptr);
  EXPECT_NE(m_entity->GetFlags() & LayerPartCollideable, 0u);
  // The player is enabled twice on this path and "AI Done" is not sent.
  EXPECT_EQ(m_spy->messages, (TNames{"CEnablePlayerMessage", "CEnablePlayerMessage"}));
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 300.0f, 100.0f);
  // The plain part was never stunned, so the same message is left unhandled.
  EXPECT_FALSE(m_stun->HandleMessage(plain, done));
}

TEST_F(StunAITest, AStunSavedWhileWaitingKeepsItsState)
{
  Start();
  m_stun->Update(m_entity, 0.5f);
  for (const bool binary : {false, true}) {
    const std::string saved = binary ? ObjectToBinary(m_stun.get()) : ObjectToText(m_stun.get());
    // A new object for each format, so the binary pass cannot succeed on values left from the text
    // pass.
    CStunAI loaded;
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(&loaded, saved));
    } else {
      ObjectFromText(&loaded, saved);
    }
    EXPECT_EQ(loaded.GetState(), CStunAI::StunWaiting);
    // The 2 s stun time less the single update of 0.5 s.
    EXPECT_FLOAT_EQ(loaded.GetCountDown(), 1.5f);
    // Without the old flag a loaded stun would not know which bits to give back.
    EXPECT_EQ(loaded.GetOldFlag(), m_stun->GetOldFlag());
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
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_entity = new CEntityAnimated;
    m_entity->ResetProperties();
    m_entity->SetPosition(100.0f, 100.0f);
    m_entity->SetFlags(LayerPartActive | LayerPartVisible);
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_entity));
    m_alert.ResetProperties();
  }

  // Members are destroyed in reverse order: the alert AI first, then the layer with its entity,
  // and the game they use last.
  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  CEntityAnimated* m_entity = nullptr;
  CTurnToTargetAlertAI m_alert;
};

TEST_F(TurnToTargetAlertTest, WithoutATargetItTurnsOnceToTheTargetingPoint)
{
  m_entity->SetTargetingPoint(SFloatPair{100.0f, 50.0f});
  m_alert.Begin(m_entity);
  const float angle = m_alert.GetTurnBehavior().GetAngleToTurnTo();
  // The point lies 50 above the entity and y grows downwards, so the plain angle is -pi/2;
  // wrapped, it is 3 pi/2, about 4.71.
  EXPECT_NEAR(angle, 1.5f * 3.14159265f, 0.01f) << "straight up, wrapped into [0, 2 pi)";
  // This point lies straight to the right and would give an angle of 0 if Update read it.
  m_entity->SetTargetingPoint(SFloatPair{200.0f, 100.0f});
  m_alert.Update(m_entity, 0.1f);
  EXPECT_EQ(m_alert.GetTurnBehavior().GetAngleToTurnTo(), angle) << "the point is read only at the start";
}

TEST_F(TurnToTargetAlertTest, ItFollowsItsCurrentTarget)
{
  CFreeRangePoly* target = m_layer->AddPart("Target", 200.0f, 100.0f);
  m_entity->SetCurrentTarget(target);
  m_alert.Begin(m_entity);
  EXPECT_NEAR(m_alert.GetTurnBehavior().GetAngleToTurnTo(), 0.0f, 0.01f);
  // Straight below, a quarter turn from the first target. The angle changes in Update without
  // another Begin, since the target is looked up anew.
  CFreeRangePoly* below = m_layer->AddPart("Below", 100.0f, 200.0f);
  m_entity->SetCurrentTarget(below);
  m_alert.Update(m_entity, 0.1f);
  EXPECT_NEAR(m_alert.GetTurnBehavior().GetAngleToTurnTo(), 0.5f * 3.14159265f, 0.01f);
}

TEST_F(TurnToTargetAlertTest, AnOwnerThatIsNotAnimatedIsLeftAlone)
{
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 300.0f, 100.0f);
  // Begin refuses the part; the Update after it has no result to check and just has to cope with
  // such an owner.
  EXPECT_FALSE(m_alert.Begin(plain));
  m_alert.Update(plain, 0.1f);
}

} // namespace
