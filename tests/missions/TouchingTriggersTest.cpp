// Touching triggers: the oval and polygon areas, the touching part, enter,
// repeat and exit actions on the game clock, and the old names they load by.

#include "kit/missions/TriggerTestSupport.h"

#include "core/ClassRegistry.h"
#include "core/ObjectPointerList.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/triggers/TouchingOvalTriggerAI.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

#include <cmath>

namespace
{
using namespace TriggerTest;

// The trigger is not attached to the owner; it is a plain member that Step updates by hand with
// the owner as argument. Tests therefore decide exactly when it looks at the layer, and each
// action leaves its label in a shared list of runs.
class TouchingTriggers : public CTriggerWorld
{
protected:
  void SetUp() override
  {
    CTriggerWorld::SetUp();
    m_owner = m_layer->AddPart("Console", 300.0f, 300.0f);
    // Reset comes before the actions are set, so that it can't undo them. The actions are handed
    // over to the trigger; the fixture never deletes them.
    m_oval.ResetProperties();
    m_oval.SetEnterAction(new CRecordingTestAction("Enter"));
    m_oval.SetExitAction(new CRecordingTestAction("Exit"));
    m_oval.SetRepeatAction(new CRecordingTestAction("Repeat"));
  }

  // Sets the clock to an absolute time but passes a fixed 0.1 as elapsed time. Repeats go by the
  // clock, so only the time given here decides when they are due.
  void Step(double time)
  {
    m_game.SetGameTime(time);
    m_oval.Update(m_owner, 0.1f);
  }

  static std::vector<std::string> Labels() { return CRecordingTestAction::RunLabels(); }

  CFreeRangePoly* m_owner = nullptr;
  CTouchingOvalTriggerAI m_oval;
};

TEST_F(TouchingTriggers, EnterRepeatAndExitFollowThePart)
{
  CFreeRangePoly* member = m_layer->AddPart("Member", 100.0f, 100.0f, kLive | kPlayer);
  Step(1.0);
  EXPECT_TRUE(Labels().empty());
  // Ten units from the owner's centre, well inside the area; the starting place at (100, 100) is
  // far outside.
  member->MoveCenterTo(310.0f, 300.0f);
  Step(2.0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"})) << "repeating is off at 0 seconds";
  EXPECT_EQ(m_oval.GetTouchingPart(), member);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, member);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, m_owner);
  // The part is still inside, so nothing new runs: entering is a change, not a condition.
  Step(3.0);
  EXPECT_EQ(Labels().size(), 1u);
  member->MoveCenterTo(100.0f, 100.0f);
  Step(4.0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter", "Exit"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, member) << "the part that left";
  EXPECT_FALSE(m_oval.IsTouching());
}

// Works out the expected part by running the same kind of query on the same bounds, so the test
// doesn't depend on how the layer happens to order its parts.
TEST_F(TouchingTriggers, TheLastAcceptedPartInQueryOrderTouches)
{
  CFreeRangePoly* first = m_layer->AddPart("First", 295.0f, 300.0f, kLive | kPlayer);
  CFreeRangePoly* second = m_layer->AddPart("Second", 305.0f, 302.0f, kLive | kPlayer);
  // Stands inside the area but is not of an accepted category. It may turn up in the query, which
  // is why the loop below looks only for the two player parts.
  m_layer->AddPart("Enemy", 300.0f, 305.0f, kLive | kEnemy);
  CObjectPointerList order;
  CRect bounds;
  m_oval.GetBounds(m_owner, bounds);
  m_layer->QueryParts(order, &bounds, ShapeKindCentre, LayerPartActive, 0, 0);
  CLayerPart* last = nullptr;
  for (std::uint32_t i = 0; i < order.GetCount(); ++i) {
    CLayerPart* part = order.GetPartAs<CLayerPart>(i);
    if (part == first || part == second) {
      last = part;
    }
  }
  ASSERT_NE(last, nullptr);
  Step(1.0);
  EXPECT_EQ(m_oval.GetTouchingPart(), last);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
  // The touching one leaves, the other stays: neither exit nor enter.
  last->MoveCenterTo(50.0f, 50.0f);
  Step(2.0);
  // The area was never empty between two updates, so the touching part is swapped without any
  // action.
  EXPECT_EQ(m_oval.GetTouchingPart(), last == first ? second : first);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
}

// The first repeat runs on the same step as the enter action. After that the due time moves on by
// one interval from the old due time, not from the clock, and one step runs at most one repeat.
TEST_F(TouchingTriggers, RepeatsFollowTheClockOnePerStep)
{
  m_oval.SetRepeatEvery(2.0f);
  CFreeRangePoly* member = m_layer->AddPart("Member", 300.0f, 300.0f, kLive | kPlayer);
  (void)member;
  struct SStep {
    double time;
    std::vector<std::string> labels;
    float nextDue;
  };
  // The rows depend on each other, since the trigger keeps its due time. At 16.5 the repeat due at
  // 14 runs and the next falls due at 16, already past, so 16.6 runs another and moves the due
  // time to 18.
  const SStep steps[] = {
      {10.0, {"Enter", "Repeat"}, 12.0f},
      {11.0, {}, 12.0f},
      {12.0, {"Repeat"}, 14.0f},
      {13.9, {}, 14.0f},
      {16.5, {"Repeat"}, 16.0f},
      {16.6, {"Repeat"}, 18.0f},
      {17.0, {}, 18.0f},
      {18.0, {"Repeat"}, 20.0f},
  };
  for (const SStep& s : steps) {
    SCOPED_TRACE(s.time);
    // Empties only the list of runs, so each row sees the labels of its own step.
    CRecordingTestAction::ClearRuns();
    Step(s.time);
    EXPECT_EQ(Labels(), s.labels);
    EXPECT_FLOAT_EQ(m_oval.GetNextRepeatTime(), s.nextDue);
  }
}

TEST_F(TouchingTriggers, APartJustRelocatedArrivesWithoutTheEnterAction)
{
  m_oval.SetRepeatEvery(1.0f);
  CEntityAnimated* walker = AddEntity("Walker", kWalkerModel, 100.0f, 100.0f, "Idle", kLive | kPlayer);
  // A low count marks the entity as just relocated, and that is what holds back the enter action.
  walker->SetPropertyFromText("Updates Since Relocate", "2", nullptr);
  walker->MoveCenterTo(300.0f, 300.0f);
  Step(5.0);
  EXPECT_EQ(m_oval.GetTouchingPart(), walker);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Repeat"})) << "the repeat clock starts all the same";
  // More updates take the walker further from its relocation, yet the missed enter action is not
  // made up for.
  for (int i = 0; i < 5; ++i) {
    walker->Update(0.1f);
  }
  // The repeat at 5.0 set the next one for 6.0, so this step adds nothing and the following one
  // does.
  Step(5.5);
  Step(6.0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Repeat", "Repeat"})) << "no enter action later either";
}

// A member placed on the area when its map starts (a spawn point on a
// console) has not arrived: the enter action waits until it walks off and
// back on, however long it stands there. Content that wants an action from
// a member standing still uses the repeat action.
TEST_F(TouchingTriggers, AMemberPlacedOnTheAreaArrivesOnlyByWalkingBackOn)
{
  CEntityAnimated* member = AddEntity("Member", kWalkerModel, 300.0f, 300.0f, "Idle", kLive | kPlayer);
  member->SetPropertyFromText("Updates Since Relocate", "0", nullptr);
  double time = 1.0;
  // Three seconds in steps of 0.1. The member is updated before the trigger each time, so the
  // trigger sees the member's newest count.
  for (int i = 0; i < 30; ++i) {
    member->Update(0.1f);
    Step(time += 0.1);
  }
  EXPECT_EQ(m_oval.GetTouchingPart(), member);
  EXPECT_TRUE(Labels().empty()) << "standing on it, the placed member never arrives";
  member->MoveCenterTo(100.0f, 100.0f);
  member->Update(0.1f);
  Step(time += 0.1);
  member->MoveCenterTo(305.0f, 300.0f);
  member->Update(0.1f);
  Step(time += 0.1);
  // The exit action runs although no enter action came before it: the member did count as
  // touching, it just had not arrived.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Exit", "Enter"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, member);
}

// The vertical distance is multiplied by 1 / 0.5 = 2 before it is compared with the radius of 30.
// So 16 counts as 32 and is outside, while 14 counts as 28 and is inside. A distance of exactly 30
// still touches.
TEST_F(TouchingTriggers, TheOvalCountsVerticalDistanceByTheInverseRatio)
{
  m_oval.SetXRadius(30.0f);
  m_oval.SetYXRatio(0.5f);
  EXPECT_FLOAT_EQ(m_oval.GetInverseRatio(), 2.0f);
  struct SCase {
    float dx;
    float dy;
    bool touching;
  };
  for (const SCase& c : {SCase{-30.0f, 0.0f, true}, SCase{0.0f, 16.0f, false}, SCase{0.0f, 14.0f, true},
                         SCase{-31.0f, 0.0f, false}, SCase{0.0f, -14.0f, true}}) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    CFreeRangePoly* member = m_layer->AddPart("Member", 300.0f + c.dx, 300.0f + c.dy, kLive | kPlayer);
    Step(1.0);
    EXPECT_EQ(m_oval.IsTouching(), c.touching);
    // Each case needs an empty area to start from; the step after the removal lets the trigger see
    // that before the next member appears.
    m_layer->RemoveAndDeletePart(member);
    Step(2.0);
  }
}

// The member stands on the exact centre, which an oval of any usable ratio would contain. Zero,
// negative, not-a-number and infinite ratios must each give no touch at all.
TEST_F(TouchingTriggers, AnUnusableRatioMakesTheAreaEmpty)
{
  m_layer->AddPart("Member", 300.0f, 300.0f, kLive | kPlayer);
  for (float ratio : {0.0f, -0.5f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(ratio);
    m_oval.SetYXRatio(ratio);
    Step(1.0);
    EXPECT_FALSE(m_oval.IsTouching());
  }
  EXPECT_TRUE(Labels().empty());
}

// After the one enter action, neither leaving nor coming back runs anything.
TEST_F(TouchingTriggers, OnceOnlyRunsOnlyTheEnterAction)
{
  m_oval.SetTriggerOnlyOnce(true);
  CFreeRangePoly* member = m_layer->AddPart("Member", 300.0f, 300.0f, kLive | kPlayer);
  Step(1.0);
  member->MoveCenterTo(10.0f, 10.0f);
  Step(2.0);
  member->MoveCenterTo(300.0f, 300.0f);
  Step(3.0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
}

TEST_F(TouchingTriggers, ADeletedTouchingPartIsForgottenWithoutAnExit)
{
  CFreeRangePoly* member = m_layer->AddPart("Member", 300.0f, 300.0f, kLive | kPlayer);
  Step(1.0);
  ASSERT_TRUE(m_oval.IsTouching());
  m_layer->RemoveAndDeletePart(member);
  // Checked before the next step: the trigger lets go of the part during the deletion and doesn't
  // wait for its own update. The member pointer is dangling from here on.
  EXPECT_FALSE(m_oval.IsTouching());
  Step(2.0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
}

// The old class name creates today's oval trigger, and its old keys fill today's fields: Radius
// the x radius, IsClose the next repeat time. Saving writes the new key. The misspelt polygon name
// must stay registered exactly as spelt here, or files that use it won't load.
TEST_F(TouchingTriggers, OldClassAndKeyNamesLoad)
{
  std::unique_ptr<CPersistentObject> loaded(CClassRegistry::Get().CreateObject("CProximitySwitchAI"));
  auto* proximity = dynamic_cast<CTouchingOvalTriggerAI*>(loaded.get());
  ASSERT_NE(proximity, nullptr);
  proximity->ResetProperties();
  ObjectFromText(proximity, "CProximitySwitchAI\r\n{\r\n\tRadius=40\r\n\tRepeat Seconds=3\r\n\tIsClose=7\r\n}\r\n");
  EXPECT_FLOAT_EQ(proximity->GetXRadius(), 40.0f);
  EXPECT_FLOAT_EQ(proximity->GetNextRepeatTime(), 7.0f);
  const std::string text = ObjectToText(proximity);
  EXPECT_NE(text.find("Repeat Every=3"), std::string::npos) << text;
  std::unique_ptr<CPersistentObject> polygon(CClassRegistry::Get().CreateObject("CTouchingPolyongTriggerAI"));
  EXPECT_NE(dynamic_cast<CTouchingPolygonTriggerAI*>(polygon.get()), nullptr);
}

TEST_F(TouchingTriggers, TheInverseRatioIsInTheBinaryFormOnlyAndBothFormsRoundTrip)
{
  m_oval.SetYXRatio(0.5f);
  m_oval.SetXRadius(25.0f);
  const std::string text = ObjectToText(&m_oval);
  // A property without a name would appear in text as a tab followed directly by an equals sign.
  EXPECT_EQ(text.find("\t=", 0), std::string::npos) << text;
  CTouchingOvalTriggerAI fromText;
  fromText.ResetProperties();
  ObjectFromText(&fromText, text);
  EXPECT_EQ(ObjectToText(&fromText), text);
  EXPECT_FLOAT_EQ(fromText.GetInverseRatio(), 2.0f) << "the change operation runs when the text is read";

  const std::string binary = ObjectToBinary(&m_oval);
  const float inverse = 2.0f;
  // Searches for the four raw bytes of 2.0f as they lie in memory. The ratio of 0.5 and the radius
  // of 25 have other bytes, so neither can be taken for it.
  EXPECT_NE(binary.find(std::string(reinterpret_cast<const char*>(&inverse), 4)), std::string::npos);
  CTouchingOvalTriggerAI fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  EXPECT_FLOAT_EQ(fromBinary.GetInverseRatio(), 2.0f);
}

TEST_F(TouchingTriggers, APolygonTriggerUsesTheOwnersShapeAndNeverCollides)
{
  CTouchingPolygonTriggerAI polygon;
  polygon.ResetProperties();
  polygon.SetEnterAction(new CRecordingTestAction("Enter"));
  CFreeRangePoly* member = m_layer->AddPart("Member", 100.0f, 100.0f, kLive | kPlayer);
  polygon.Update(m_owner, 0.1f);
  EXPECT_FALSE(polygon.IsTouching());
  member->MoveCenterTo(306.0f, 300.0f);
  polygon.Update(m_owner, 0.1f);
  EXPECT_EQ(polygon.GetTouchingPart(), member);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
  // Refuses whatever the other part is doing, even one that is touching right now.
  EXPECT_FALSE(polygon.AllowCollision(m_owner, member, nullptr));
  m_owner->AddAI(new CTouchingPolygonTriggerAI());
  // One refusing AI is enough to make the owner's whole answer no.
  EXPECT_FALSE(m_owner->AllAIsAgree(member, nullptr)) << "the owner takes part in no collision";
}

} // namespace
