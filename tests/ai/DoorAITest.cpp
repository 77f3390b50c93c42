/*
 * Runs a door's AI by hand against a layer with small models written for the test, and checks its
 * states, actions, damage, message answers and collision answers. MakeDoor puts the door into the
 * layer but keeps the AI in the fixture, so the door moves when a test calls the AI's Update, and
 * requests and messages go straight to the AI. The test action and the victim append to one shared
 * log, and the order of its entries shows which step ran before which. The collision tests reuse
 * this fixture and add category bits, which the door reads through a game context set on the
 * layer.
 */
#include "ai/devices/DoorAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Polygon2D.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitGameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Shared by the actions, the victims and the test bodies. The log outlives a single test, so SetUp
// has to empty it before entries are compared.
std::vector<std::string>& ActionLog()
{
  static std::vector<std::string> log;
  return log;
}

// A designer action that logs its label and answers its result.
class CDoorTestAction : public CAction
{
  DECLARE_PERSISTENT(CDoorTestAction)
public:
  // The label is logged before the result is returned, so an action that refuses still leaves its
  // entry.
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override
  {
    ActionLog().push_back(m_label.GetText());
    s_lastTrigger = triggerPart;
    s_lastTriggerAI = triggerAI;
    s_lastInstigator = instigator;
    return m_result != 0;
  }

  // The actions are created while the AI is read from text, so a test holds no pointer to them;
  // statics carry out the arguments of the latest call. They are not reset between tests, so read
  // them only after a request that ran an action.
  static inline CLayerPart* s_lastTrigger = nullptr;
  static inline CLayerPartAI* s_lastTriggerAI = nullptr;
  static inline CLayerPart* s_lastInstigator = nullptr;

private:
  CRefString m_label;
  std::uint8_t m_result = 1;
};

} // namespace

IMPLEMENT_PERSISTENT(CDoorTestAction, 1.0f, CAction)

void CDoorTestAction::DeclareProperties(CPropertyBuilder<CDoorTestAction>& p)
{
  // These keys must match the ones AllActions writes into the text.
  p.String("Label", &CDoorTestAction::m_label, "");
  p.Byte("Result", &CDoorTestAction::m_result, 1);
}

namespace
{

// Logs the damage a part takes.
class CVictim : public CEntityAnimated
{
public:
  // Logs in rounded tenths to keep fractions out of the strings: 2.0 gives 20.5, cut to 20, hence
  // "20/10". The base call still takes the hit points off.
  void TakeDamage(float amount, int damageType, CLayerPart* source) override
  {
    ActionLog().push_back(std::string(GetName()) + " hurt " + std::to_string(static_cast<int>(amount * 10.0f + 0.5f)) +
                          "/10");
    CEntityAnimated::TakeDamage(amount, damageType, source);
  }
};

// Indices into the table SetUp fills, counted from 1 in the order of its names: "Door" is 1,
// "Lifeless" is 5. Reordering that list means changing these too.
constexpr int kDoorModel = 1;
constexpr int kOpeningOnlyModel = 2;
constexpr int kNoMovesModel = 3;
constexpr int kVictimModel = 4;
constexpr int kLifelessModel = 5;

// Every action slot of the door, labelled by its property name.
std::string AllActions(const char* allowResult = "1")
{
  std::string text;
  for (const char* slot : {"Allow Open or Close?", "Before Open", "After Opened", "Before Closed", "After Closed",
                           "After Locked", "After Unlocked"}) {
    // Only the condition slot takes the caller's answer; the other actions answer 1.
    // AllActions("0") therefore gives a door whose condition refuses.
    const std::string result = std::string(slot) == "Allow Open or Close?" ? allowResult : "1";
    // Each slot becomes a nested object whose label is the slot's own name, so a log entry names
    // the slot that ran.
    text += std::string("\t") + slot + "=CDoorTestAction\r\n\t{\r\n\t\tLabel=" + slot + "\r\n\t\tResult=" + result +
            "\r\n\t}\r\n";
  }
  return text;
}

// A door of 20 x 6 pixels at (100, 100) on a 640 x 480 layer. "Door" opens
// and closes in 10 frames at 10 per second, with the model's closing damage of
// 10 hit points per second; "Opening Only" lacks "Closing"; "No Moves" has
// neither. The victims are 6 x 6: "Victim" with 100 hit points, "Lifeless"
// with none.
class DoorAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ActionLog().clear();
    // The door's damage type, which the list's reset between tests drops.
    if (GetDamageTypeList()->Find("Unavoidable") < 0) {
      GetDamageTypeList()->AddName("Unavoidable");
    }
    WriteModel("Door", 0.0f, {"Open", "Closed", "Opening", "Closing"});
    WriteModel("Opening Only", 0.0f, {"Open", "Closed", "Opening"});
    WriteModel("No Moves", 0.0f, {"Open", "Closed", "Ajar"});
    WriteModel("Victim", 100.0f, {"Idle"});
    WriteModel("Lifeless", 0.0f, {"Idle"});
    ModelTest::SetModelTable({"Door", "Opening Only", "No Moves", "Victim", "Lifeless"});
    // The layer record and its parts container are sized separately, both before a part is added.
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    // The AI goes first, while the door it was begun on and the layer still exist.
    m_ai.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  void WriteModel(const char* name, float hitPoints, std::initializer_list<const char*> sequences)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      // A name containing "ing" gets 10 frames, which last one second at 10 frames per second;
      // "Open", "Closed", "Ajar" and "Idle" get a single frame.
      const bool moves = std::string(sequence).find("ing") != std::string::npos;
      model.AddSequence(sequence, ModelTest::MakeSequence(1, moves ? 10 : 1, 10.0f));
    }
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    // The shape follows from the arguments: no hit points means the 20 x 6 door box, except for
    // "Lifeless". Another victim model without hit points would need an exception here as well.
    const bool door = hitPoints == 0.0f && std::string(name) != "Lifeless";
    model.SetPropertyFromText("Bounds Poly", door ? "0, 0, 20, 0, 20, 6, 0, 6" : "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // The door in its starting sequence with a door AI read from the text.
  CEntityAnimated* MakeDoor(int model, const char* sequence, const std::string& aiText = "")
  {
    // Each call adds a further door and replaces m_door and m_ai. Doors from earlier calls stay in
    // the layer, but the fixture no longer updates them.
    auto* door = new CEntityAnimated();
    door->ResetProperties();
    door->SetName("Door");
    door->SetModel(model);
    door->SetPosition(100.0f, 100.0f);
    door->SetFlags(LayerPartActive | LayerPartCollideable);
    EXPECT_TRUE(door->SetSequence(sequence));
    EXPECT_TRUE(m_layer.AddPart(door));
    m_ai = std::make_unique<CDoorAI>();
    ObjectFromText(m_ai.get(), "CDoorAI\r\n{\r\n" + aiText + "}\r\n");
    // Comes last because Begin derives the state from the door's current sequence, and the
    // properties from the text should be in place by then.
    m_ai->Begin(door);
    m_door = door;
    return door;
  }

  CVictim* AddVictim(const char* name, int model, float x, float y)
  {
    auto* victim = new CVictim();
    victim->ResetProperties();
    victim->SetName(name);
    victim->SetModel(model);
    victim->SetPosition(x, y);
    // "Lifeless" gets the hit point flag too, so what spares it from damage is its model's zero
    // hit points, not a missing flag.
    victim->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer.AddPart(victim));
    return victim;
  }

  // Gives two answers: the return value says whether the AI took the message, and result says
  // whether the request succeeded. A locked door asked to open returns true with result false.
  bool Send(const char* name, bool* result = nullptr)
  {
    CAIMessage message(name);
    const bool handled = m_ai->HandleMessage(m_door, message);
    if (result != nullptr) {
      *result = message.IsHandled();
    }
    return handled;
  }

  void Update(int steps, float step)
  {
    for (int i = 0; i < steps; ++i) {
      m_ai->Update(m_door, step);
    }
  }

  // Updates until the door comes to rest (at most 100 steps).
  void UpdateUntilAtRest(float step)
  {
    // A frame advance of 0 means rest; a moving door has 10 or -10. The cap keeps a door that does
    // not stop from hanging the run, so callers check the state afterwards.
    for (int i = 0; i < 100 && m_ai->GetFrameAdvance() != 0.0f; ++i) {
      m_ai->Update(m_door, step);
    }
  }

  bool IsCollideable() const { return (m_door->GetFlags() & LayerPartCollideable) != 0; }

  CLayer m_layer;
  // Points at the door of the latest MakeDoor call; the fixture does not delete it.
  CEntityAnimated* m_door = nullptr;
  std::unique_ptr<CDoorAI> m_ai;
};

TEST_F(DoorAITest, BeginTakesTheStateFromTheSequence)
{
  struct SCase {
    const char* sequence;
    CDoorAI::EDoorState state;
  };
  // The lower-case "closed" shows that case does not matter in sequence names. "Opening" is no
  // resting position, so a door that starts in it has an unknown state.
  for (const SCase& c : {SCase{"Open", CDoorAI::DoorOpen}, SCase{"closed", CDoorAI::DoorClosed},
                         SCase{"Opening", CDoorAI::DoorUnknown}}) {
    SCOPED_TRACE(c.sequence);
    MakeDoor(kDoorModel, c.sequence);
    EXPECT_EQ(m_ai->GetState(), c.state);
  }
}

TEST_F(DoorAITest, ADoorClosedToThirtyPercentReopensFromSeventy)
{
  MakeDoor(kDoorModel, "Open");
  ASSERT_TRUE(m_ai->RequestClose(m_door));
  EXPECT_STREQ(m_door->GetCurrentSequenceName(), "Closing");
  EXPECT_TRUE(IsCollideable());
  // Three updates of 0.1 s at 10 frames per second play 3 of 10 frames, a fraction of 0.3.
  Update(3, 0.1f);
  ASSERT_NEAR(m_door->GetFrameFraction(), 0.3f, 1e-5f);

  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpening);
  EXPECT_STREQ(m_door->GetCurrentSequenceName(), "Opening");
  // Opening starts at the mirrored place, 1 - 0.3 = 0.7, so the door does not jump when it turns
  // back.
  EXPECT_NEAR(m_door->GetFrameFraction(), 0.7f, 1e-5f);
  EXPECT_EQ(m_ai->GetFrameAdvance(), 10.0f);
  EXPECT_EQ(m_door->GetFlags() & LayerPartStationary, 0u);

  UpdateUntilAtRest(0.1f);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpen);
  EXPECT_STREQ(m_door->GetCurrentSequenceName(), "Open");
  // An open door gives up the collideable flag and becomes stationary again; the stationary flag
  // was clear during the movement.
  EXPECT_FALSE(IsCollideable());
  EXPECT_NE(m_door->GetFlags() & LayerPartStationary, 0u);
}

TEST_F(DoorAITest, AModelWithOnlyOpeningClosesByPlayingItBackwards)
{
  MakeDoor(kOpeningOnlyModel, "Open", AllActions());
  ASSERT_TRUE(m_ai->RequestClose(m_door));
  EXPECT_STREQ(m_door->GetCurrentSequenceName(), "Opening");
  EXPECT_EQ(m_ai->GetFrameAdvance(), -10.0f);
  // From its end: a fraction of 1 counts as 0.999.
  EXPECT_NEAR(m_door->GetFrameFraction(), 0.999f, 1e-5f);
  Update(5, 0.1f);
  // Each update goes back one frame of ten: 0.999 - 5 x 0.1 = 0.499.
  EXPECT_NEAR(m_door->GetFrameFraction(), 0.499f, 1e-4f);

  UpdateUntilAtRest(0.1f);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosed);
  EXPECT_STREQ(m_door->GetCurrentSequenceName(), "Closed");
  EXPECT_TRUE(IsCollideable()) << "a closed door blocks";
  EXPECT_EQ(ActionLog(), (std::vector<std::string>{"Allow Open or Close?", "Before Closed", "After Closed"}));

  // And opening plays it forwards again.
  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  // The positive advance and the fraction of 0 show that nothing of the backward run is left over.
  EXPECT_EQ(m_ai->GetFrameAdvance(), 10.0f);
  EXPECT_EQ(m_door->GetFrameFraction(), 0.0f);
}

TEST_F(DoorAITest, AModelWithoutEitherMoveRefusesAfterTheBeforeAction)
{
  MakeDoor(kNoMovesModel, "Closed", AllActions());
  EXPECT_FALSE(m_ai->RequestOpen(m_door));
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosed);
  // Both entries appear because the condition is asked and the before action run ahead of the
  // refusal for want of a sequence. The state is still closed, so a before action is no proof that
  // the door moved.
  EXPECT_EQ(ActionLog(), (std::vector<std::string>{"Allow Open or Close?", "Before Open"}));
}

TEST_F(DoorAITest, AutoCloseCountsFromTheOpeningAndRestartsWithAnOpenRequest)
{
  MakeDoor(kDoorModel, "Closed", "\tAuto-Close Timeout=5\r\n");
  // A quarter is exact in binary, so the countdown can be compared with EXPECT_EQ.
  const float step = 0.25f;
  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  UpdateUntilAtRest(step);
  ASSERT_EQ(m_ai->GetState(), CDoorAI::DoorOpen);
  // The update that finished the opening began the countdown and counted it.
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 4.75f);

  Update(11, step); // 3 s after the opening
  // 4.75 - 11 x 0.25 = 2.
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 2.0f);
  bool opened = true;
  EXPECT_TRUE(Send("Open Door", &opened));
  EXPECT_FALSE(opened) << "an open door does not open again";
  // The request fails because the door is already open, yet it sets the countdown back to the full
  // 5 seconds.
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 5.0f);

  // Twenty steps of 0.25 s bring 5 down to exactly 0, which is not enough. The next step goes
  // below 0, starts the closing and leaves the countdown at 0.
  Update(20, step);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpen) << "at 0 the time is not yet over";
  Update(1, step);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosing);
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 0.0f);
}

TEST_F(DoorAITest, ARefusedAutoCloseLeavesTheDoorOpen)
{
  MakeDoor(kDoorModel, "Open", "\tAuto-Close Timeout=1\r\n" + AllActions("0"));
  Send("Open Door"); // refused by the condition before the countdown begins again
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 0.0f);
  // The countdown stands at 0, so one step takes it below and the AI asks to close. The second log
  // entry is the condition refusing that attempt.
  Update(1, 0.25f);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpen);
  EXPECT_EQ(m_ai->GetTimeoutTimeLeft(), 0.0f);
  EXPECT_EQ(ActionLog(), (std::vector<std::string>{"Allow Open or Close?", "Allow Open or Close?"}));
}

TEST_F(DoorAITest, AClosingDoorHurtsWhatItCatchesEveryFifthOfASecondAlsoOnceClosed)
{
  MakeDoor(kDoorModel, "Open");
  // The door covers x 100 to 120 and y 100 to 106. "Victim" at 104 and "Lifeless" at 110 stand
  // inside it, "Bystander" at 200 well outside.
  CVictim* victim = AddVictim("Victim", kVictimModel, 104.0f, 100.0f);
  AddVictim("Lifeless", kLifelessModel, 110.0f, 100.0f);
  AddVictim("Bystander", kVictimModel, 200.0f, 100.0f);
  ASSERT_TRUE(m_ai->RequestClose(m_door));
  EXPECT_EQ(m_ai->GetNextPain(), 0.0f) << "the first tick comes at the next update";

  // With one pain interval per update, each update brings one tick and, at a fifth of a second,
  // two frames of movement.
  const float step = CDoorAI::kPainInterval;
  Update(5, step); // 10 frames at 10 per second: closed by the fifth update
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosed);
  Update(1, step);
  EXPECT_EQ(ActionLog(), std::vector<std::string>(6, "Victim hurt 20/10")) << "2 hit points a tick, none for Lifeless";
  // Six ticks of 10 x 0.2 = 2 hit points take 12 from 100. The sixth falls after the door has
  // closed.
  EXPECT_FLOAT_EQ(victim->GetHitPoints(), 88.0f);

  // A tick that finds nobody ends the hurting of a closed door.
  victim->SetPosition(300.0f, 300.0f);
  Update(1, step);
  // A negative value means that the hurting is over, so the victim put back into the doorway below
  // adds no seventh entry.
  EXPECT_LT(m_ai->GetNextPain(), 0.0f);
  victim->SetPosition(104.0f, 100.0f);
  Update(5, step);
  EXPECT_EQ(ActionLog().size(), 6u);
}

TEST_F(DoorAITest, AClosingDoorGoesOnTickingWhenNobodyIsCaught)
{
  MakeDoor(kDoorModel, "Open");
  ASSERT_TRUE(m_ai->RequestClose(m_door));
  Update(2, CDoorAI::kPainInterval);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosing);
  // After two updates the door is still closing, so an empty tick sets the timer to a full
  // interval instead of ending it. A victim arriving now is hurt one interval later.
  EXPECT_EQ(m_ai->GetNextPain(), CDoorAI::kPainInterval);
  AddVictim("Victim", kVictimModel, 104.0f, 100.0f);
  Update(1, CDoorAI::kPainInterval);
  EXPECT_EQ(ActionLog(), (std::vector<std::string>{"Victim hurt 20/10"}));
}

TEST_F(DoorAITest, LockingTwiceIsHandledOnceAndALockedDoorRefusesRequests)
{
  MakeDoor(kDoorModel, "Closed", AllActions());
  EXPECT_TRUE(Send("Lock Door"));
  // A repeated lock is reported as not handled and does not run "After Locked" again.
  EXPECT_FALSE(Send("Lock Door"));
  EXPECT_EQ(ActionLog(), (std::vector<std::string>{"After Locked"}));
  EXPECT_TRUE(m_ai->IsLocked());

  bool result = true;
  // The locked door takes the message but fails the request. The final log has no condition entry
  // for these two requests, so the lock is checked before the condition is asked.
  EXPECT_TRUE(Send("Open Door", &result));
  EXPECT_FALSE(result);
  EXPECT_TRUE(Send("Toggle Door", &result));
  EXPECT_FALSE(result);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosed);

  EXPECT_TRUE(Send("Unlock Door"));
  EXPECT_FALSE(Send("Unlock Door"));
  EXPECT_TRUE(Send("Toggle Door", &result));
  EXPECT_TRUE(result);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpening);
  EXPECT_EQ(ActionLog(),
            (std::vector<std::string>{"After Locked", "After Unlocked", "Allow Open or Close?", "Before Open"}));
}

TEST_F(DoorAITest, ADoorLockedWhileMovingFinishesItsMovement)
{
  MakeDoor(kDoorModel, "Closed");
  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  Send("Lock Door");
  UpdateUntilAtRest(0.1f);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpen);
}

TEST_F(DoorAITest, ToggleInUnknownIsHandledAndFails)
{
  MakeDoor(kDoorModel, "Opening");
  // Starts as true so that the check below proves the message came back unhandled rather than the
  // variable being left alone.
  bool result = true;
  EXPECT_TRUE(Send("Toggle Door", &result));
  EXPECT_FALSE(result);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorUnknown);
  EXPECT_FALSE(Send("Some Other Message"));
}

TEST_F(DoorAITest, ADoorAIIsFoundByItsClassOnly)
{
  MakeDoor(kDoorModel, "Closed");
  CQueryAITypeMessage query(CDoorAI::GetStaticClassInfo());
  // The AI does not answer a type query even for its own class; other code has to look it up by
  // class on its owner, as FindAI does.
  EXPECT_FALSE(m_ai->HandleMessage(m_door, query));
  EXPECT_EQ(query.GetAnswer(), nullptr);
}

TEST_F(DoorAITest, ToggleOpensAClosedDoorAndClosesAnOpeningOne)
{
  MakeDoor(kDoorModel, "Closed");
  bool result = false;
  Send("Toggle Door", &result);
  EXPECT_TRUE(result);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorOpening);
  // No update runs between the two toggles, so the door turns round at the very start of its
  // opening.
  Send("Toggle Door", &result);
  EXPECT_TRUE(result);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosing);
}

TEST_F(DoorAITest, ActionsRunWithTheDoorAsTriggerAndInstigator)
{
  MakeDoor(kDoorModel, "Closed", AllActions());
  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  // With no trigger set on the AI, the door itself is passed as the trigger.
  EXPECT_EQ(CDoorTestAction::s_lastTrigger, m_door);
  EXPECT_EQ(CDoorTestAction::s_lastTriggerAI, m_ai.get());
  EXPECT_EQ(CDoorTestAction::s_lastInstigator, m_door);
}

TEST_F(DoorAITest, ActionsRunWithTheAIsOwnTriggerWhenOneIsSet)
{
  MakeDoor(kDoorModel, "Closed", AllActions());
  CVictim* console = AddVictim("Console", kVictimModel, 300.0f, 300.0f);
  m_ai->SetTrigger(console);
  ASSERT_TRUE(m_ai->RequestOpen(m_door));
  // Setting a trigger replaces that one argument; the AI and the instigator are passed as before.
  EXPECT_EQ(CDoorTestAction::s_lastTrigger, console);
  EXPECT_EQ(CDoorTestAction::s_lastTriggerAI, m_ai.get());
  EXPECT_EQ(CDoorTestAction::s_lastInstigator, m_door);
  m_ai->SetTrigger(nullptr);
}

TEST_F(DoorAITest, AnOwnerThatIsNotAnimatedRefusesEverything)
{
  MakeDoor(kDoorModel, "Closed", AllActions());
  // Never added to the layer, and not the part the AI was begun on. The empty log shows that the
  // owner's type is checked before the condition runs.
  CEntityBase notAnimated;
  EXPECT_FALSE(m_ai->RequestOpen(&notAnimated));
  EXPECT_FALSE(m_ai->RequestClose(&notAnimated));
  m_ai->Update(&notAnimated, 1.0f);
  EXPECT_EQ(m_ai->GetState(), CDoorAI::DoorClosed);
  EXPECT_TRUE(ActionLog().empty());
}

TEST_F(DoorAITest, TheStateSurvivesTheTextForm)
{
  MakeDoor(kDoorModel, "Open", "\tAuto-Close Timeout=5\r\n");
  ASSERT_TRUE(m_ai->RequestClose(m_door));
  // One step leaves the door in the middle of closing, so the state, frame advance and pain timer
  // hold values worth saving.
  Update(1, 0.1f);
  CDoorAI copy;
  // The copy is never begun on a door, so what it reports comes from the text alone.
  ObjectFromText(&copy, ObjectToText(m_ai.get()));
  EXPECT_EQ(copy.GetState(), CDoorAI::DoorClosing);
  EXPECT_EQ(copy.GetFrameAdvance(), 10.0f);
  EXPECT_EQ(copy.GetNextPain(), m_ai->GetNextPain());
  EXPECT_EQ(ObjectToText(&copy), ObjectToText(m_ai.get()));
}

// The collision answers, with the game's "Player" and "Enemy" bits.
class DoorCollisionTest : public DoorAITest
{
protected:
  // Single bits, so a part can belong to several categories. kOther is put in neither mask of the
  // context and stands for a part the door has no rule for.
  static constexpr std::uint32_t kPlayer = 0x1;
  static constexpr std::uint32_t kEnemy = 0x2;
  static constexpr std::uint32_t kOther = 0x4;
};

TEST_F(DoorCollisionTest, TheDoorFlagHeightOptionsAndReachabilityDecide)
{
  struct SCase {
    const char* name;
    bool locked;
    bool segment;
    bool doorFlag;
    int height;
    // Sets the temporarily excluded flag on the other part, which is how the door tells a
    // reachability test from ordinary movement.
    bool excluded;
    std::uint32_t category;
    const char* aiText;
    bool blocks;
  };
  // The door flag lets a test through whatever the lock or height. Without it, passing takes
  // height option 0, an unlocked door, the excluded flag and a category the door admits. One
  // admitted category is enough: enemy plus other, 0x2 | 0x4, passes with players turned off
  // because enemies are still allowed.
  const SCase cases[] = {
      {"a plain test", false, false, false, 0, false, kPlayer, "", true},
      {"a movement sweep", false, true, false, 0, false, kPlayer, "", true},
      {"the way-point line test", false, true, true, 0, false, 0, "", false},
      {"the way-point line test, locked", true, true, true, 0, false, 0, "", false},
      {"the way-point line test over height option 1", true, true, true, 1, false, 0, "", false},
      {"height option 1", false, true, false, 1, true, kPlayer, "", true},
      {"height option 2", false, true, false, 2, true, kPlayer, "", true},
      {"a player's reachability", false, true, false, 0, true, kPlayer, "", false},
      {"a player's reachability without a segment", false, false, false, 0, true, kPlayer, "", false},
      {"an enemy's reachability", false, true, false, 0, true, kEnemy, "", false},
      {"a player's reachability, locked", true, true, false, 0, true, kPlayer, "", true},
      {"a player's reachability, players not let through", false, true, false, 0, true, kPlayer,
       "\tTriggered By Players=0\r\n", true},
      {"an enemy's reachability, players not let through", false, true, false, 0, true, kEnemy | kOther,
       "\tTriggered By Players=0\r\n", false},
      {"an enemy's reachability, enemies not let through", false, true, false, 0, true, kEnemy,
       "\tTriggered By Enemies=0\r\n", true},
      {"a reachability test of another category", false, true, false, 0, true, kOther, "", true},
      {"a player's movement without the excluded flag", false, true, false, 0, false, kPlayer, "", true},
  };
  // The door reads the categories from its layer's context: no game runs.
  CKitGameContext context;
  context.playerMask = kPlayer;
  context.enemyMask = kEnemy;
  // The context is a local that dies before the layer, so it is taken off again at the end of the
  // test.
  m_layer.SetGameContext(&context);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh door and AI for each case, so a lock or property from the previous row does not
    // carry over.
    MakeDoor(kDoorModel, "Closed", c.aiText);
    if (c.locked) {
      Send("Lock Door");
    }
    CEntityAnimated other;
    other.AssignFlags(c.category | (c.excluded ? LayerPartTemporarilyExcluded : 0u));
    // This segment lies far from the door at (100, 100). AllowCollision is called directly, so the
    // flags decide, not the geometry.
    CSegment2D segment({0.0f, 0.0f}, {10.0f, 0.0f}, c.height, false);
    segment.SetDoorFlag(c.doorFlag);
    EXPECT_EQ(m_ai->AllowCollision(m_door, &other, c.segment ? &segment : nullptr), c.blocks);
  }
  m_layer.SetGameContext(nullptr);
}

TEST_F(DoorCollisionTest, OnALayerOfNoGameNoCategoryIsLetThrough)
{
  MakeDoor(kDoorModel, "Closed");
  for (std::uint32_t category : {kPlayer, kEnemy}) {
    CEntityAnimated other;
    other.AssignFlags(category | LayerPartTemporarilyExcluded);
    CSegment2D segment({0.0f, 0.0f}, {10.0f, 0.0f}, 0, false);
    // The same setup passes when a context is set. Without one there are no masks to match the
    // category against, so the door blocks.
    EXPECT_TRUE(m_ai->AllowCollision(m_door, &other, &segment)) << category;
  }
}

TEST_F(DoorCollisionTest, TheLayersLineTraceGoesThroughALockedDoorOnlyWithTheDoorFlag)
{
  CEntityAnimated* door = MakeDoor(kDoorModel, "Closed");
  Send("Lock Door");
  // The trace has to meet the AI on the door itself, so the door takes it over. Send works through
  // m_ai and therefore has to come before this; release leaves m_ai empty, so the AI is not
  // deleted twice.
  door->AddAI(m_ai.release());
  m_ai.reset();
  for (bool doorFlag : {false, true}) {
    SCOPED_TRACE(doorFlag ? "door flag" : "no door flag");
    // Runs straight down at x = 110 and crosses the door's box between y 100 and 106.
    CSegment2D segment({110.0f, 80.0f}, {110.0f, 120.0f}, 0, false);
    segment.SetDoorFlag(doorFlag);
    CLayerPart* hit = nullptr;
    const bool blocked = m_layer.GetRecord().TraceLine({110.0f, 80.0f}, segment, nullptr, &hit, 0, 0, nullptr, nullptr);
    EXPECT_EQ(blocked, !doorFlag);
    EXPECT_EQ(hit, doorFlag ? nullptr : door);
  }
}

} // namespace
