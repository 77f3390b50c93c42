// Switches and the filter and firing rule every trigger shares.

#include "kit/missions/TriggerTestSupport.h"

#include "ai/combat/ShotAI.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorStack.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/doors/SwitchFlipping.h"
#include "scripting/triggers/PassThroughTriggerAI.h"

namespace
{
using namespace TriggerTest;

// The fixture adds nothing to CTriggerWorld and gives the tests their suite name. They build up in
// layers: first a switch flipped directly, then the filter asked directly through
// AcceptsInstigator, then whole firings through OnCollide, where filter, action and switch meet. A
// firing runs the action first, and its success decides whether a once-only trigger is spent and
// whether a switch flips.
class SwitchAndTrigger : public CTriggerWorld
{
};

TEST_F(SwitchAndTrigger, SwitchesFlipThroughTheirSwitchingSequence)
{
  // The start, transition and end sequences depend on which sequences a model has. A full switch
  // rests in Idle or Switched and passes through Switching both ways; the short one plays Switch
  // and returns to Idle, so it has a single rest.
  struct SCase {
    const char* label;
    int model;
    const char* start;
    const char* transition;
    float speedSign;
    const char* end;
  };
  const SCase cases[] = {
      {"three sequences, turning on", kFullSwitchModel, "Idle", "Switching", 1.0f, "Switched"},
      {"three sequences, turning off", kFullSwitchModel, "Switched", "Switching", -1.0f, "Idle"},
      {"only Switch and Idle", kShortSwitchModel, "Idle", "Switch", 1.0f, "Idle"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The list of heard sounds is shared by the rows, so it is emptied for each; otherwise the
    // second row would find two clicks.
    m_layer->heard.clear();
    CEntityAnimated* lever = AddEntity("Lever", c.model, 100.0f, 100.0f, c.start);
    EXPECT_TRUE(IsSwitchPart(lever));
    EXPECT_TRUE(IsSwitchAtRest(lever));
    ASSERT_TRUE(FlipSwitch(lever));
    EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Lever Click.wav"}) << "one sound for either direction";
    // FlipSwitch only hands the movement to the lever's behaviour stack. The lever has to be
    // updated once before the transition shows as its sequence.
    lever->Update(0.1f);
    EXPECT_EQ(Sequence(lever), c.transition);
    // During the transition the switch is moving: no rest, no second flip.
    EXPECT_FALSE(IsSwitchAtRest(lever));
    EXPECT_FALSE(FlipSwitch(lever));
    UpdateUntilIdle(lever);
    EXPECT_EQ(Sequence(lever), c.end);
    EXPECT_TRUE(IsSwitchAtRest(lever));
    // Each row adds a lever of the same name at the same place, so the old one is deleted before
    // the next is made.
    m_layer->RemoveAndDeletePart(lever);
  }
}

TEST_F(SwitchAndTrigger, WhatIsNoSwitchIsNeitherAtRestNorFlipped)
{
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 50.0f, 50.0f);
  CEntityAnimated* walker = AddEntity("Walker", kWalkerModel, 100.0f, 100.0f);
  // The casts give both list entries one type, which the loop needs. A null part is a valid
  // question to all three functions and gets the answer false.
  for (CLayerPart* part : {static_cast<CLayerPart*>(plain), static_cast<CLayerPart*>(nullptr)}) {
    EXPECT_FALSE(IsSwitchPart(part));
    EXPECT_FALSE(IsSwitchAtRest(part));
    EXPECT_FALSE(FlipSwitch(part));
  }
  // Being at rest and being a switch are separate questions: the walker answers yes to the first
  // and no to the second. Code that is about to flip something cannot rely on IsSwitchAtRest
  // alone.
  EXPECT_FALSE(IsSwitchPart(walker)) << "an animated entity without a switching sequence";
  EXPECT_TRUE(IsSwitchAtRest(walker)) << "it rests in Idle all the same";
  EXPECT_FALSE(FlipSwitch(walker));
  EXPECT_TRUE(m_layer->heard.empty());
}

TEST_F(SwitchAndTrigger, AFlipTheBehaviourStackRefusesAnswersFalseInSilence)
{
  CEntityAnimated* lever = AddEntity("Lever", kFullSwitchModel, 100.0f, 100.0f);
  CEntityBehavior* busy = CreatePlaySequenceOnceBehavior(lever, "Switching", 1.0f, "Idle", 0.0f);
  // The lever is made busy with a behaviour that must complete, so the stack turns down the one
  // FlipSwitch offers. The sound belongs to an accepted flip: nothing is heard, and the busy
  // behaviour stays on top.
  ASSERT_TRUE(lever->GetBehaviorStack().PushAccepted(lever, busy, BlockingPriorityMustComplete));
  EXPECT_FALSE(FlipSwitch(lever));
  EXPECT_TRUE(m_layer->heard.empty());
  EXPECT_EQ(lever->GetBehaviorStack().GetTop(), busy);
}

// --- The filter ---

struct SCandidate {
  const char* label;
  // Property lines placed between the braces of the trigger's text form. An empty string leaves
  // the trigger with the defaults that ResetProperties gave it.
  const char* aiText;
  std::uint32_t categories;
  bool destructibleDead;
  bool shot;
  const char* name;
  bool accepted;
};

// A name match wins on its own: the dead Bob without a category is accepted although hit points
// are asked for, and "bob" matches regardless of case. Setting a name does not narrow the other
// filters, so the player Al still passes by the default for players. A projectile has to be asked
// for, by its own key or by the one for anything.
TEST_F(SwitchAndTrigger, TheFilterJudgesByNameHitPointsCategoryAndProjectile)
{
  const SCandidate cases[] = {
      {"defaults: a player", "", kPlayer, false, false, "P", true},
      {"defaults: an enemy", "", kEnemy, false, false, "E", false},
      {"anything: no categories", "\tTriggered By Anything=1\r\n", 0, false, false, "X", true},
      {"must have HP: dead player", "\tTrigge Must Have HP=1\r\n", kPlayer, true, false, "P", false},
      {"must have HP: plain player", "\tTrigge Must Have HP=1\r\n", kPlayer, false, false, "P", true},
      {"must have HP: dead but named", "\tTrigge Must Have HP=1\r\n\tTriggered By Name=bob\r\n", 0, true, false, "Bob",
       true},
      {"defaults: a projectile", "", 0, false, true, "S", false},
      {"projectiles: a projectile", "\tTriggered By Projectiles=1\r\n", 0, false, true, "S", true},
      {"anything: a projectile", "\tTriggered By Anything=1\r\n", 0, false, true, "S", true},
      {"enemies: an enemy", "\tTriggered By Enemies=1\r\n", kEnemy, false, false, "E", true},
      {"name set: another player", "\tTriggered By Name=Bob\r\n", kPlayer, false, false, "Al", true},
  };
  for (const SCandidate& c : cases) {
    SCOPED_TRACE(c.label);
    CPassThroughTriggerAI trigger;
    trigger.ResetProperties();
    ObjectFromText(&trigger, std::string("CPassThroughTriggerAI\r\n{\r\n") + c.aiText + "}\r\n");
    CLayerPart* candidate = nullptr;
    if (c.destructibleDead) {
      CEntityAnimated* entity = AddEntity(c.name, kWalkerModel, 200.0f, 200.0f, "Idle", kLive | c.categories);
      // The damage is set directly, without an attack, and is enough for this model to count as
      // dead. The plain part used for the other rows is no animated entity and has no such call
      // here.
      entity->SetCurrentDamage(10.0f);
      candidate = entity;
    } else {
      candidate = m_layer->AddPart(c.name, 200.0f, 200.0f, kLive | c.categories);
    }
    if (c.shot) {
      // The shot AI is what makes the filter see the part as a projectile; its flags are the same
      // as those of any other candidate in the table.
      candidate->AddAI(new CShotAI());
    }
    EXPECT_EQ(trigger.AcceptsInstigator(nullptr, candidate), c.accepted);
    m_layer->RemoveAndDeletePart(candidate);
  }
}

// The old key acts while the text is being read, so the order of the lines matters: it clears the
// filter flags set up to that point and sets the name, and later keys then apply as usual.
TEST_F(SwitchAndTrigger, TheLegacyRequiredNameTakesEffectWhereItIsRead)
{
  CFreeRangePoly* bob = m_layer->AddPart("BOB", 10.0f, 10.0f, kLive | kPlayer);
  CFreeRangePoly* al = m_layer->AddPart("Al", 30.0f, 10.0f, kLive | kPlayer);
  {
    CPassThroughTriggerAI trigger;
    trigger.ResetProperties();
    ObjectFromText(&trigger, "CPassThroughTriggerAI\r\n{\r\n\tRequired Name=Bob\r\n}\r\n");
    EXPECT_STREQ(trigger.GetTriggeredByName(), "Bob");
    EXPECT_TRUE(trigger.AcceptsInstigator(nullptr, bob));
    // Al is a player and would pass by default. He is refused because reading the name switched
    // the players filter off, which leaves Bob as the one match.
    EXPECT_FALSE(trigger.AcceptsInstigator(nullptr, al)) << "the other filters were cleared";
  }
  {
    // A filter key after it sets its flag again; one before it is cleared.
    CPassThroughTriggerAI trigger;
    trigger.ResetProperties();
    // The enemies flag is set, then cleared by the name, and the players flag is set after it. So
    // Al passes as a player again while enemies stay refused.
    ObjectFromText(&trigger, "CPassThroughTriggerAI\r\n{\r\n\tTriggered By Enemies=1\r\n\tRequired Name=Bob\r\n"
                             "\tTriggered By Players=1\r\n}\r\n");
    EXPECT_TRUE(trigger.IsTriggeredByPlayers());
    EXPECT_FALSE(trigger.IsTriggeredByEnemies());
    EXPECT_TRUE(trigger.AcceptsInstigator(nullptr, al));
  }
  {
    // An empty name clears the name and leaves the filters as they were.
    CPassThroughTriggerAI trigger;
    trigger.ResetProperties();
    ObjectFromText(&trigger, "CPassThroughTriggerAI\r\n{\r\n\tTriggered By Name=Bob\r\n\tTriggered By Enemies=1\r\n"
                             "\tRequired Name=\r\n}\r\n");
    // A cleared name is a null pointer and not an empty string, so callers have to test for null
    // before they compare it.
    EXPECT_EQ(trigger.GetTriggeredByName(), nullptr);
    EXPECT_TRUE(trigger.IsTriggeredByPlayers());
    EXPECT_TRUE(trigger.IsTriggeredByEnemies());
  }
}

// --- Firing ---

TEST_F(SwitchAndTrigger, OnceOnlyIsSpentOnlyByASuccess)
{
  CFreeRangePoly* owner = m_layer->AddPart("Plate", 10.0f, 10.0f);
  CFreeRangePoly* player = m_layer->AddPart("P", 30.0f, 10.0f, kLive | kPlayer);
  CPassThroughTriggerAI trigger;
  trigger.ResetProperties();
  trigger.SetTriggerOnlyOnce(true);
  auto* action = new CRecordingTestAction("Step");
  // The first run fails and the second succeeds. Three collisions therefore give two runs: the
  // failure leaves the trigger armed, the success spends it, and the third collision does not
  // reach the action.
  action->ScriptResults({false, true});
  trigger.SetAction(action);
  trigger.OnCollide(owner, player, {}, {}, 1.0f);
  EXPECT_FALSE(trigger.IsSpent()) << "a failing action leaves it armed";
  trigger.OnCollide(owner, player, {}, {}, 1.0f);
  EXPECT_TRUE(trigger.IsSpent());
  trigger.OnCollide(owner, player, {}, {}, 1.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Step", "Step"}));
  // The first record is that of the failed run, which shows that the action gets the trigger's
  // part, the instigator, the trigger and the layer before its result is known.
  const auto& run = CRecordingTestAction::Runs().front();
  EXPECT_EQ(run.triggerPart, owner);
  EXPECT_EQ(run.instigator, player);
  EXPECT_EQ(run.triggerAI, &trigger);
  EXPECT_EQ(run.layer, m_layer.get());

  // Spent survives a round trip through the text form.
  CPassThroughTriggerAI copy;
  copy.ResetProperties();
  // The spent state has to be part of the text form, or a once-only trigger would be armed again
  // after being written and read back.
  ObjectFromText(&copy, ObjectToText(&trigger));
  EXPECT_TRUE(copy.IsSpent());
}

TEST_F(SwitchAndTrigger, AMovingSwitchRefusesAndASuccessFlipsIt)
{
  CEntityAnimated* lever = AddEntity("Lever", kFullSwitchModel, 100.0f, 100.0f);
  CFreeRangePoly* player = m_layer->AddPart("P", 130.0f, 100.0f, kLive | kPlayer);
  CPassThroughTriggerAI trigger;
  trigger.ResetProperties();
  trigger.SetAction(new CRecordingTestAction("Pull"));
  trigger.OnCollide(lever, player, {}, {}, 1.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
  // The flip that the first firing started shows after this update. While the lever is in
  // Switching, the trigger refuses before the action runs, so the count stays at 1.
  lever->Update(0.1f);
  ASSERT_EQ(Sequence(lever), "Switching");
  trigger.OnCollide(lever, player, {}, {}, 1.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u) << "no firing while the switch moves";
  UpdateUntilIdle(lever);
  ASSERT_EQ(Sequence(lever), "Switched");
  trigger.OnCollide(lever, player, {}, {}, 1.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 2u);
  // One update comes first so that the flip is under way before the wait for idle begins.
  lever->Update(0.1f);
  UpdateUntilIdle(lever);
  EXPECT_EQ(Sequence(lever), "Idle") << "flipped back";

  // A failing action leaves the switch where it is; auto-flip off never flips.
  auto* failing = new CRecordingTestAction("Fail", false);
  trigger.SetAction(failing);
  trigger.OnCollide(lever, player, {}, {}, 1.0f);
  // An empty behaviour stack shows that no flip was started: the action ran and failed, and the
  // flip depends on its success.
  EXPECT_EQ(lever->GetBehaviorStack().GetCount(), 0u);
  trigger.SetAction(new CRecordingTestAction("Pull"));
  // With the automatic flip off, even a successful action leaves the lever at rest, so the stack
  // is empty here as well.
  trigger.SetAutoFlipSwitch(false);
  trigger.OnCollide(lever, player, {}, {}, 1.0f);
  EXPECT_EQ(lever->GetBehaviorStack().GetCount(), 0u);
  // A trigger on a part that is no switch fires as usual.
  CFreeRangePoly* plate = m_layer->AddPart("Plate", 300.0f, 300.0f);
  trigger.SetAutoFlipSwitch(true);
  trigger.OnCollide(plate, player, {}, {}, 1.0f);
  EXPECT_EQ(CRecordingTestAction::RunLabels().back(), "Pull");
}

// The player would pass the default filter, so the missing action is what stops the firing. The
// trigger then does not count as triggered.
TEST_F(SwitchAndTrigger, AnEmptyActionFieldFiresNothing)
{
  CFreeRangePoly* owner = m_layer->AddPart("Plate", 10.0f, 10.0f);
  CFreeRangePoly* player = m_layer->AddPart("P", 30.0f, 10.0f, kLive | kPlayer);
  CPassThroughTriggerAI trigger;
  trigger.ResetProperties();
  trigger.OnCollide(owner, player, {}, {}, 1.0f);
  EXPECT_FALSE(trigger.WasTriggered());
}

} // namespace
