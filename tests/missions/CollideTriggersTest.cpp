// Collide, pass-through and simple collide triggers on contacts the
// collision system reports.

#include "kit/missions/TriggerTestSupport.h"

#include "ai/combat/ShotAI.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/triggers/CollideTriggerAI.h"
#include "scripting/triggers/PassThroughTriggerAI.h"
#include "scripting/triggers/SimpleCollideTriggerAI.h"

namespace
{
using namespace TriggerTest;

// Values for the last argument of OnCollide: 0 for a contact that blocks, 1 for one where the
// parts pass through each other.
constexpr float kBlocking = 0.0f;
constexpr float kPassing = 1.0f;

// Fixture that reports contacts straight to the triggers, without running the collision system.
// The clock stands still unless a test sets it, so each bump names its own time.
class CollideTriggers : public CTriggerWorld
{
protected:
  void SetUp() override
  {
    CTriggerWorld::SetUp();
    m_owner = m_layer->AddPart("Crate", 300.0f, 300.0f);
    m_player = m_layer->AddPart("P1", 320.0f, 300.0f, kLive | kPlayer);
    m_trigger.ResetProperties();
    m_trigger.SetAction(new CRecordingTestAction("Action"));
    m_trigger.SetFailedRetriggerAction(new CRecordingTestAction("Failed"));
  }

  void Bump(double time, CLayerPart* other, float passThrough = kBlocking)
  {
    // The clock is set before the contact is reported, because the lock is measured in game time.
    m_game.SetGameTime(time);
    m_trigger.OnCollide(m_owner, other, {}, {}, passThrough);
  }

  CFreeRangePoly* m_owner = nullptr;
  CFreeRangePoly* m_player = nullptr;
  CollideTriggerAI m_trigger;
};

TEST_F(CollideTriggers, TheLockTurnsABumpTooSoonIntoTheFailedRetrigger)
{
  // 3.3 falls within the default lock after 3.0, and 3.6 falls outside it. The bump at 3.6 runs
  // the action and becomes the new last trigger time.
  Bump(3.0, m_player);
  Bump(3.3, m_player);
  Bump(3.6, m_player);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Action", "Failed", "Action"}));
  EXPECT_FLOAT_EQ(m_trigger.GetLastTriggerTime(), 3.6f);
  EXPECT_TRUE(m_trigger.HasContactMarker());
}

TEST_F(CollideTriggers, BumpingWhileLockedDoesNotStretchTheLock)
{
  Bump(3.0, m_player);
  Bump(3.3, m_player);
  Bump(3.45, m_player);
  // The lock counts from the action at 3.0, so 0.55 seconds have passed and it is over. Counted
  // from the refused bump at 3.45 it would be only 0.1 old, and this bump would fail too.
  Bump(3.55, m_player);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Action", "Failed", "Failed", "Action"}));
}

TEST_F(CollideTriggers, NoLockAtZeroSecondsOrAfterAContactAtTimeZero)
{
  m_trigger.SetDisallowRetrigger(0.0f);
  Bump(3.0, m_player);
  Bump(3.1, m_player);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Action", "Action"}));

  CRecordingTestAction::ClearRuns();
  // A new trigger is needed because m_trigger has already fired at 3.0.
  CollideTriggerAI fresh;
  fresh.ResetProperties();
  fresh.SetAction(new CRecordingTestAction("Action"));
  fresh.SetFailedRetriggerAction(new CRecordingTestAction("Failed"));
  m_game.SetGameTime(0.0);
  fresh.OnCollide(m_owner, m_player, {}, {}, kBlocking);
  EXPECT_FLOAT_EQ(fresh.GetLastTriggerTime(), 0.0f);
  // A last trigger time of 0 counts as no lock, so the action runs again after 0.1 seconds, which
  // the default time would otherwise refuse.
  m_game.SetGameTime(0.1);
  fresh.OnCollide(m_owner, m_player, {}, {}, kBlocking);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Action", "Action"}));
}

TEST_F(CollideTriggers, EachObjectIsStoredButTheLockIsShared)
{
  ObjectFromText(&m_trigger, "CollideTriggerAI\r\n{\r\n\tRetrigger Disallow Time For=Each Object\r\n}\r\n");
  m_trigger.SetAction(new CRecordingTestAction("Action"));
  m_trigger.SetFailedRetriggerAction(new CRecordingTestAction("Failed"));
  EXPECT_NE(ObjectToText(&m_trigger).find("Retrigger Disallow Time For=Each Object"), std::string::npos);
  CFreeRangePoly* other = m_layer->AddPart("P2", 280.0f, 300.0f, kLive | kPlayer);
  Bump(3.0, m_player);
  // The second player has not touched the crate before, yet it is refused 0.2 seconds after the
  // first. The setting survives reading and writing but does not give each object its own lock.
  Bump(3.2, other);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Action", "Failed"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, other);
}

TEST_F(CollideTriggers, PassingContactsAndRefusedPartsNeverFire)
{
  Bump(1.0, m_player, kPassing);
  CFreeRangePoly* enemy = m_layer->AddPart("E", 280.0f, 300.0f, kLive | kEnemy);
  // This contact blocks, so it is the default filter that refuses the enemy. The bump before it
  // came from a player and failed because it passed through.
  Bump(2.0, enemy);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_FALSE(m_trigger.HasContactMarker());
}

TEST_F(CollideTriggers, OldKeyAndSavedLockLoad)
{
  ObjectFromText(&m_trigger,
                 "CollideTriggerAI\r\n{\r\n\tSeconds To Disallow Retrigger=2\r\n\tLast Trigger Time=9\r\n}\r\n");
  m_trigger.SetAction(new CRecordingTestAction("Action"));
  m_trigger.SetFailedRetriggerAction(new CRecordingTestAction("Failed"));
  // One second after the loaded time of 9 is still inside the loaded lock of 2 seconds, so the
  // first bump after loading is refused.
  Bump(10.0, m_player);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Failed"}));
}

TEST_F(CollideTriggers, APassThroughTriggerLetsPartsByAndFiresUntilSpent)
{
  CPassThroughTriggerAI pass;
  pass.ResetProperties();
  pass.SetTriggerOnlyOnce(true);
  auto* action = new CRecordingTestAction("Through");
  // The first run reports failure and does not use up the single firing. The second succeeds and
  // does, so the third contact runs nothing.
  action->ScriptResults({false});
  pass.SetAction(action);
  EXPECT_TRUE(pass.LetPassThrough(m_owner, m_player, nullptr));
  for (int i = 0; i < 3; ++i) {
    pass.OnCollide(m_owner, m_player, {}, {}, kPassing);
  }
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Through", "Through"}));
}

TEST_F(CollideTriggers, TheSimpleTriggerHasItsOwnSmallFilter)
{
  CFreeRangePoly* crate = m_layer->AddPart("Box", 280.0f, 280.0f, kLive);
  CFreeRangePoly* shot = m_layer->AddPart("Shot", 290.0f, 280.0f, kLive);
  shot->AddAI(new CShotAI());
  CSimpleCollideTriggerAI simple;
  simple.ResetProperties();
  simple.SetAction(new CRecordingTestAction("Simple"));
  // The live crate is no player and the shot carries a CShotAI, so both are refused. The two
  // player contacts come at the same game time and both fire.
  simple.OnCollide(m_owner, crate, {}, {}, kBlocking);
  simple.OnCollide(m_owner, shot, {}, {}, kBlocking);
  simple.OnCollide(m_owner, m_player, {}, {}, kBlocking);
  simple.OnCollide(m_owner, m_player, {}, {}, kBlocking);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 2u) << "players only, no lock";
  CRecordingTestAction::ClearRuns();
  simple.SetTriggeredByAnything(true);
  simple.OnCollide(m_owner, crate, {}, {}, kBlocking);
  // Accepting anything widens the choice of parts but not of contacts: one that passes through is
  // still ignored.
  simple.OnCollide(m_owner, crate, {}, {}, kPassing);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, crate);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, &simple);
}

} // namespace
