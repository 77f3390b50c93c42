/*
 * Exercises layer parts with logging AIs, so that most rules show up as an exact order of log
 * entries. A part owns its AIs and children; the passes run its own AIs first, then the children,
 * and marked objects are deleted only at fixed points within the main pass. Other groups cover the
 * flag word with its change reports and network form, the targets that parts follow by listening
 * to each other, bearings and distances measured from the root's centre, and the layer pointer
 * handed down to descendants. Parts here often have no layer, which the operations must tolerate.
 */
#include "kit/kernel/LayerPartTestParts.h"

#include "kit/core/ObjectTestHelpers.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "kernel/Broadcaster.h"
#include "kernel/CategoryList.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/ChildList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

constexpr float kPi = 3.14159265f;
constexpr float kAngleTolerance = 2e-3f;

// --- Flag word ---

TEST(LayerPartFlagsTest, ConstructionSetsTheStartingWord)
{
  CTestPart part;
  EXPECT_EQ(part.GetFlags(), 0x04A60000u);
}

TEST(LayerPartFlagsTest, ResetSetsFullHeightAndKeepsBitsWithoutProperty)
{
  CTestPart part;
  // Half height and the category bits 0x5 must go, while the two bits without a property must
  // stay. Full height adds 0x20000000 to the starting word, which gives 0x24A60000.
  part.AssignFlags(0x04A60000u | LayerPartPlacementOutOfDate | LayerPartNeverPicked | LayerPartHalfHeight | 0x5u);
  part.ResetProperties();
  EXPECT_EQ(part.GetFlags(), 0x24A60000u | LayerPartPlacementOutOfDate | LayerPartNeverPicked);
}

// Setting either height bit clears the other one, so the order of the lines in the text decides.
// Half height followed by full height leaves only the full height bit, and two zeros leave
// neither.
TEST(LayerPartFlagsTest, TheLastHeightBitReadWins)
{
  struct SCase {
    const char* lines;
    std::uint32_t heightBits;
  };
  const SCase cases[] = {
      {"\tHalf Height=1\r\n\tFull Height=1\r\n", LayerPartFullHeight},
      {"\tFull Height=1\r\n\tHalf Height=1\r\n", LayerPartHalfHeight},
      {"\tFull Height=0\r\n\tHalf Height=0\r\n", 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.lines);
    CEntityBase part;
    ObjectFromText(&part, std::string("CEntityBase\r\n{\r\n") + c.lines + "}\r\n");
    EXPECT_EQ(part.GetFlags() & (LayerPartHalfHeight | LayerPartFullHeight), c.heightBits);
  }
}

TEST(LayerPartFlagsTest, OldNamesAndCategoriesReadIntoTheWord)
{
  // The order of these two calls matters: a category's bit follows its place in the list, so
  // Player as the second name becomes 0x2 in the word.
  GetCategoryList().AddName("Enemy");
  GetCategoryList().AddName("Player");
  CEntityBase part;
  ObjectFromText(&part, "CEntityBase\r\n{\r\n\tIs Collidable=0\r\n\tTrys To Collide=1\r\n\tCategory=Player\r\n}\r\n");
  EXPECT_EQ(part.GetFlags() & LayerPartCollideable, 0u);
  EXPECT_NE(part.GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_EQ(part.GetFlags() & LayerPartCategoryMask, 0x2u);
  EXPECT_NE(ObjectToText(&part).find("\tCategory=Player\r\n"), std::string::npos);
}

// A change as the hook hears it: oldFlags is the whole word before the change, and bits is the
// mask the caller passed, including bits that were already as asked.
struct SFlagReport {
  CLayerPart* part;
  std::uint32_t oldFlags;
  std::uint32_t bits;
};

class LayerPartFlagReportTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CLayerSaveData::SetFlagsChangedHookForTesting([this](CLayerPart* part, std::uint32_t oldFlags, std::uint32_t bits) {
      m_reports.push_back({part, oldFlags, bits});
    });
  }
  std::vector<SFlagReport> m_reports;
};

TEST_F(LayerPartFlagReportTest, ChangesAreReportedAlsoWithoutALayer)
{
  CTestPart part;
  ASSERT_EQ(part.GetLayer(), nullptr);
  // Parts start out visible, so only the hit points bit is new here: 0x04A60000 becomes
  // 0x04B60000, the old word of the next report. The report still names both requested bits.
  part.SetFlags(LayerPartHasHitPoints | LayerPartVisible);
  part.ClearFlags(LayerPartStationary);
  part.SetFlags(LayerPartVisible); // no change, no report
  // The half height bit was never set, so clearing it changes nothing and must not be reported.
  part.ClearFlags(LayerPartHalfHeight);
  part.AssignFlags(0); // from the network: never reported
  ASSERT_EQ(m_reports.size(), 2u);
  EXPECT_EQ(m_reports[0].part, &part);
  EXPECT_EQ(m_reports[0].oldFlags, 0x04A60000u);
  EXPECT_EQ(m_reports[0].bits, LayerPartHasHitPoints | LayerPartVisible);
  EXPECT_EQ(m_reports[1].oldFlags, 0x04B60000u);
  EXPECT_EQ(m_reports[1].bits, LayerPartStationary);
}

TEST(LayerPartFlagsTest, NetFlagsTravelAsOneLittleEndianWord)
{
  CTestPart sender;
  sender.AssignFlags(0x12345678u);
  CNetPacket packet;
  EXPECT_TRUE(sender.WriteNetFlags(packet));
  EXPECT_EQ(packet.GetBytes(), (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
  CTestPart receiver;
  EXPECT_TRUE(receiver.ReadNetFlags(packet));
  EXPECT_EQ(receiver.GetFlags(), 0x12345678u);
  // The packet held a single word and the first read used it up. A failed read has to return false
  // and leave the flags as they were.
  EXPECT_FALSE(receiver.ReadNetFlags(packet));
  EXPECT_EQ(receiver.GetFlags(), 0x12345678u);
}

// --- Passes ---

// An active part with two AIs and a child with one.
class LayerPartPassTest : public ::testing::Test
{
protected:
  // Attaching and starting the AIs writes log entries too, so the log is cleared last and each
  // test sees only what its own passes add.
  LayerPartPassTest()
  {
    m_part.AddAI(new CLoggingAI(m_log, "a"));
    m_part.AddAI(new CLoggingAI(m_log, "b"));
    m_child = new CTestPart;
    m_child->AddAI(new CLoggingAI(m_log, "child"));
    m_part.AddChild(m_child);
    m_log.clear();
  }

  // Must stay declared before the part: members are destroyed in reverse order, and deleting the
  // part deletes AIs that still write to this log.
  Log m_log;
  CTestPart m_part;
  // Owned by m_part once it has been added; the pointer is dangling after a pass that deletes the
  // child.
  CTestPart* m_child;
};

TEST_F(LayerPartPassTest, EachPassCallsItsOperation)
{
  m_part.PreUpdate(0.1f);
  EXPECT_EQ(m_log, (Log{"a.motion", "b.motion", "child.motion"}));
  m_log.clear();
  // The middle pass stays with the part's own AIs; unlike the other two it does not go down to the
  // children.
  m_part.MidUpdate(0.1f);
  EXPECT_EQ(m_log, (Log{"a.hook", "b.hook"}));
  m_log.clear();
  m_part.Update(0.1f);
  EXPECT_EQ(m_log, (Log{"a.update", "b.update", "child.update"}));
}

// The active flag acts differently in the two passes. Without it the main pass stops at the part,
// children included, while the motion pass skips only the part's own AIs and still reaches the
// children.
TEST_F(LayerPartPassTest, AnInactivePartUpdatesNothingButItsChildrenStillMove)
{
  m_part.ClearFlags(LayerPartActive);
  m_part.Update(0.1f);
  EXPECT_TRUE(m_log.empty());
  m_part.PreUpdate(0.1f);
  EXPECT_EQ(m_log, (Log{"child.motion"}));
}

// A marked AI is not deleted on the spot, since the pass is still walking the array. It goes once
// the part's last AI has run, but before the first child is updated.
TEST_F(LayerPartPassTest, AnAIDoneDuringTheMainPassGoesAfterEveryAIRan)
{
  static_cast<CLoggingAI*>(m_part.GetAI(0))->m_onUpdate = [](CLayerPart*, CLoggingAI* self) {
    self->MarkForDeletion();
  };
  m_part.Update(0.1f);
  EXPECT_EQ(m_log, (Log{"a.update", "b.update", "a.deleted", "child.update"}));
  EXPECT_EQ(m_part.GetAICount(), 1u);
}

// The mark does not keep the child from updating: it gets its update in this pass and is deleted
// right after it. The child's AI goes with it, which is what writes "child.deleted".
TEST_F(LayerPartPassTest, AChildMarkedForDeletionIsDeletedByItsParent)
{
  m_child->SetFlags(LayerPartMarkedForDeletion);
  m_part.Update(0.1f);
  EXPECT_EQ(m_log, (Log{"a.update", "b.update", "child.update", "child.deleted"}));
  EXPECT_EQ(m_part.GetChildList()->GetCount(), 0u);
}

TEST_F(LayerPartPassTest, AnAIThatDeletesALaterOneNeverMakesThePassReadPastTheArray)
{
  m_part.AddAI(new CLoggingAI(m_log, "c"));
  m_log.clear();
  // While "a" runs at index 0, "b" at index 1 is deleted at once. The pass must notice the change
  // instead of trusting a count or pointer taken before the loop, and "c" must still run exactly
  // once.
  static_cast<CLoggingAI*>(m_part.GetAI(0))->m_onUpdate = [](CLayerPart* owner, CLoggingAI*) {
    owner->RemoveAndDeleteAI(owner->GetAI(1));
  };
  m_part.Update(0.1f);
  EXPECT_EQ(m_log, (Log{"a.update", "b.deleted", "c.update", "child.update"}));
}

TEST_F(LayerPartPassTest, AChildThatDeletesASiblingNeverMakesThePassReadPastTheList)
{
  auto* sibling = new CTestPart;
  sibling->AddAI(new CLoggingAI(m_log, "sibling"));
  m_part.AddChild(sibling);
  m_log.clear();
  // The fixture's child was added first, so index 1 is the sibling, which has not been updated
  // yet. It is deleted during the walk over the children, so the log shows its deletion but no
  // update.
  static_cast<CLoggingAI*>(m_child->GetAI(0))->m_onUpdate = [](CLayerPart* owner, CLoggingAI*) {
    CChildList* siblings = owner->GetParent()->GetChildList();
    siblings->RemoveAndDelete(siblings->GetChild(1));
  };
  m_part.Update(0.1f);
  EXPECT_EQ(m_log, (Log{"a.update", "b.update", "child.update", "sibling.deleted"}));
  EXPECT_EQ(m_part.GetChildList()->GetCount(), 1u);
}

// The child stays in its parent's list when its parent pointer is cleared. The parent's update
// sets the pointer again, and GetRoot depends on it.
TEST_F(LayerPartPassTest, ChildrenGetTheirParentOnTheFirstUpdate)
{
  m_child->SetParent(nullptr);
  m_part.Update(0.1f);
  EXPECT_EQ(m_child->GetParent(), &m_part);
  EXPECT_EQ(m_child->GetRoot(), &m_part);
}

// An AI is attached in both cases, but begins only if the part is active at that moment. On an
// inactive part the start waits until the active flag is set.
TEST(LayerPartAITest, AddingStartsTheAIOnlyOnAnActivePart)
{
  Log log;
  CTestPart part;
  part.AddAI(new CLoggingAI(log, "active"));
  part.ClearFlags(LayerPartActive);
  part.AddAI(new CLoggingAI(log, "inactive"));
  EXPECT_EQ(log, (Log{"active.attach", "active.begin", "inactive.attach"}));
}

TEST(LayerPartAITest, ActivatingStartsTheAIsOnceAndNotAgain)
{
  Log log;
  CTestPart part;
  part.ClearFlags(LayerPartActive);
  part.AddAI(new CLoggingAI(log, "a"));
  auto* child = new CTestPart;
  child->ClearFlags(LayerPartActive);
  child->AddAI(new CLoggingAI(log, "child"));
  part.AddChild(child);
  log.clear();
  part.SetFlags(LayerPartActive);
  EXPECT_EQ(log, (Log{"a.begin"})); // the inactive child starts nothing
  // Both bits are already set by now, so there is no change from inactive to active and the AI
  // must not begin a second time.
  part.SetFlags(LayerPartActive | LayerPartVisible);
  EXPECT_EQ(log, (Log{"a.begin"}));
}

TEST(LayerPartAITest, ReplacedAIStaysUntilTheNextMainPass)
{
  Log log;
  CTestPart part;
  part.AddAI(new CLoggingAI(log, "old"));
  log.clear();
  auto* replacement = new CLoggingAI(log, "new");
  // The replacement takes slot 0 and the old AI moves to slot 1, marked for deletion. Both
  // therefore run in the next main pass, the new one first, and only then is the old one deleted.
  part.ReplaceAI(0, replacement);
  EXPECT_TRUE(log.empty()); // neither attached nor started, nothing deleted yet
  ASSERT_EQ(part.GetAICount(), 2u);
  EXPECT_EQ(part.GetAI(0), replacement);
  EXPECT_TRUE(part.GetAI(1)->IsMarkedForDeletion());
  part.Update(0.1f);
  EXPECT_EQ(log, (Log{"new.update", "old.update", "old.deleted"}));
  EXPECT_EQ(part.GetAICount(), 1u);
}

TEST(LayerPartAITest, TakenSlotsStayEmptyAndAreSkipped)
{
  Log log;
  CTestPart part;
  part.AddAI(new CLoggingAI(log, "a"));
  part.AddAI(new CLoggingAI(log, "b"));
  // TakeAI hands the AI over to the caller, so the test has to own it. Its slot remains as a null
  // entry, which keeps the index of "b" at 1; GetAICount counts slots, and code that walks them
  // must expect null.
  TOwned<CAIBase> taken(part.TakeAI(0));
  log.clear();
  EXPECT_EQ(part.GetAICount(), 2u);
  EXPECT_EQ(part.GetAI(0), nullptr);
  part.Update(0.1f);
  part.PreUpdate(0.1f);
  EXPECT_EQ(log, (Log{"b.update", "b.motion"}));
}

TEST(LayerPartAITest, LegacyChainJoinsTheArrayInChainOrder)
{
  Log log;
  CEntityBase part;
  ObjectFromText(&part, "CEntityBase\r\n{\r\n}\r\n");
  // Build the chain a file would hold: head in "AI", the rest through "SubAI".
  auto* first = new CTestPartAI;
  auto* second = new CLoggingAI(log, "second");
  auto* third = new CLoggingAI(log, "third");
  second->SetSubAI(third);
  first->SetSubAI(second);
  // The head is put into the part through its "AI" property, the same field that reading a file
  // fills, because adopting starts from that field.
  auto* property = dynamic_cast<CObjectProperty*>(CLayerPart::GetStaticClassInfo()->FindProperty("AI"));
  ASSERT_NE(property, nullptr);
  property->FieldAs<CObjectPtrBase>(PropertyTarget(&part)).Reset(first);

  // Adopting moves each link of the chain into the array and cuts its SubAI pointer, so that no AI
  // is reachable, or owned, twice. Each one is attached and begun in turn before the next; the
  // first AI keeps no log, so only two of them show up.
  part.AdoptLegacyAIs();
  EXPECT_EQ(part.GetLegacyAIChain(), nullptr);
  ASSERT_EQ(part.GetAICount(), 3u);
  EXPECT_EQ(part.GetAI(0), first);
  EXPECT_EQ(part.GetAI(1), second);
  EXPECT_EQ(part.GetAI(2), third);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(part.GetAI(i)->GetSubAI(), nullptr);
  }
  EXPECT_EQ(log, (Log{"second.attach", "second.begin", "third.attach", "third.begin"}));
}

// The second argument decides whether an AI may answer with one it holds inside. Without it only
// the class of the AIs in the array counts; with it the combinator offers its m_held. AIs marked
// for deletion are passed over either way.
TEST(LayerPartAITest, FindAIByClassOrByAsking)
{
  Log log;
  CTestPart part;
  auto* marked = new CTestPartAI;
  marked->MarkForDeletion();
  part.AddAI(marked);
  auto* combinator = new CCombinatorAI;
  part.AddAI(combinator);
  const CClassInfo* partAIClass = CLayerPartAI::GetStaticClassInfo();

  EXPECT_EQ(part.FindAI(partAIClass, false), nullptr); // the marked one is skipped
  EXPECT_EQ(part.FindAI(partAIClass, true), &combinator->m_held);
  // The combinator is second in the array but the first unmarked AI, and a base class matches
  // everything derived from it.
  EXPECT_EQ(part.FindAI(CAIBase::GetStaticClassInfo(), false), combinator);

  auto* direct = new CTestPartAI;
  part.AddAI(direct);
  EXPECT_EQ(part.FindAI(partAIClass, false), direct);
}

// Handling a message does not stop its delivery: the result is true because "b" handled it, yet
// the visible child is still told afterwards. A hidden child is skipped together with its AIs.
TEST(LayerPartAITest, MessagesReachEveryAIAndVisibleChildren)
{
  Log log;
  CTestPart part;
  part.AddAI(new CLoggingAI(log, "a"));
  auto* handler = new CLoggingAI(log, "b");
  handler->m_handles = true;
  part.AddAI(handler);
  auto* hidden = new CTestPart;
  hidden->AddAI(new CLoggingAI(log, "hidden"));
  hidden->ClearFlags(LayerPartVisible);
  part.AddChild(hidden);
  auto* shown = new CTestPart;
  shown->AddAI(new CLoggingAI(log, "shown"));
  part.AddChild(shown);
  log.clear();
  CAIMessage message("Start Animation");
  EXPECT_TRUE(part.HandleMessage(message));
  EXPECT_EQ(log, (Log{"a.message", "b.message", "shown.message"}));
}

// --- Listeners and the current target ---

TEST(LayerPartTargetTest, DyingTargetIsForgottenAndLeft)
{
  // Both hunters leave while the prey is still telling its listeners.
  CTestPart hunter;
  CTestPart secondHunter;
  TOwned<CTestPart> prey(new CTestPart);
  hunter.SetCurrentTarget(prey.object);
  secondHunter.SetCurrentTarget(prey.object);
  ASSERT_NE(prey.object->GetBroadcaster(), nullptr);
  // Dying tells the listeners, and each hunter answers by leaving the list that is being walked.
  // The last one to leave empties it, so the broadcaster is deleted during its own broadcast and
  // must not be touched afterwards. The prey itself is only marked, so it can still be asked
  // below.
  prey.object->Die();
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
  EXPECT_EQ(secondHunter.GetCurrentTarget(), nullptr);
  EXPECT_EQ(prey.object->GetBroadcaster(), nullptr); // left empty, so deleted
  EXPECT_NE(prey.object->GetFlags() & LayerPartMarkedForDeletion, 0u);
}

TEST(LayerPartTargetTest, DeletedTargetIsForgottenWithoutTouchingItsList)
{
  CTestPart hunter;
  CTestPart other;
  auto* prey = new CTestPart;
  hunter.SetCurrentTarget(prey);
  other.SetCurrentTarget(prey);
  // Here there is no marked stage in between: the hunters outlive the prey, so they must forget it
  // while it is being destroyed, or their target pointers would dangle.
  delete prey;
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
  EXPECT_EQ(other.GetCurrentTarget(), nullptr);
}

TEST(LayerPartTargetTest, LeavingScopeAndOtherSendersAreTold)
{
  CTestPart hunter;
  CTestPart prey;
  CTestPart stranger;
  hunter.SetCurrentTarget(&prey);
  // The sender is compared with the target, so the death of some other part changes nothing.
  hunter.Notify(&stranger, "Died");
  EXPECT_EQ(hunter.GetCurrentTarget(), &prey);
  prey.Broadcast("leaving scope");
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
  EXPECT_EQ(prey.GetBroadcaster(), nullptr);
}

TEST(LayerPartTargetTest, RetargetingLeavesTheOldTarget)
{
  CTestPart hunter;
  CTestPart first;
  CTestPart second;
  CTestPart watcher;
  // The watcher keeps the first target's broadcaster alive after the hunter has left; otherwise it
  // would be deleted and there would be no count to check. The remaining 1 is the watcher.
  first.AddListener(&watcher);
  hunter.SetCurrentTarget(&first);
  hunter.SetCurrentTarget(&second);
  ASSERT_NE(first.GetBroadcaster(), nullptr);
  EXPECT_EQ(first.GetBroadcaster()->GetCount(), 1u);
  EXPECT_TRUE(second.GetBroadcaster()->HasListener(&hunter));
  hunter.ResetProperties(); // forgets the target and leaves its list
  EXPECT_EQ(second.GetBroadcaster(), nullptr);
  // Locals are destroyed in reverse order, the watcher before the first target, so it leaves the
  // list while both still exist.
  first.RemoveListener(&watcher);
}

// --- Bearings and distances ---

struct SBearingCase {
  const char* name;
  SFloatPair point;
  bool hasOffset;
  SFloatPair offset;
  float yScale;
  float expected;
};

// The angle operations read the fast math tables, which the application
// builds at start-up.
class LayerPartBearingTest : public ::testing::Test
{
protected:
  void SetUp() override { InitMathTables(); }
};

TEST_F(LayerPartBearingTest, ThreeCasesWithBothYScales)
{
  // Centre (100, 100), facing 0.5 rad; the expected angles are worked by hand.
  const float s = CLayerPart::kVerticalFactor;
  // The vector from the centre is (10, 20), with bearing atan(20/10) = 1.1071. A short offset is
  // subtracted unrotated: (7, 19) gives atan(19/7) = 1.2178. The long offset of 2 exceeds the
  // distance of 1, and the expected value is then the facing plus three quarter turns, 0.5 +
  // 4.7124 = 5.2124. The vertical factor lowers the weight of y, so 1.1071 becomes 0.9591.
  const SBearingCase cases[] = {
      {"no offset", {110, 120}, false, {0, 0}, 1.0f, 1.1071487f},
      {"no offset, scaled", {110, 120}, false, {0, 0}, s, 0.9590694f},
      {"short offset", {110, 120}, true, {3, 1}, 1.0f, 1.2178059f},
      {"short offset, scaled", {110, 120}, true, {3, 1}, s, 1.0937288f},
      {"long offset", {101, 100}, true, {0, 2}, 1.0f, 5.2123890f},
      {"long offset, scaled", {101, 100}, true, {0, 2}, s, 5.0837118f},
  };
  CTestPart part(100, 100, 0.5f);
  for (const SBearingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(part.GetBearingTo(c.point, c.hasOffset ? &c.offset : nullptr, c.yScale), c.expected, kAngleTolerance);
  }
}

TEST_F(LayerPartBearingTest, RelativeBearingIsWrappedIntoHalfTurns)
{
  CTestPart part(100, 100, 0.5f);
  const SFloatPair offset{0, 2};
  // 5.2123890 - 0.5 lies above pi, so one turn comes off.
  EXPECT_NEAR(part.GetRelativeBearing({101, 100}, &offset, 1.0f), -kPi / 2, kAngleTolerance);
  CTestPart other(100, 90);
  // The other part lies straight towards smaller y, at 3/2 pi. Less the facing of 0.5 that is
  // 4.2124, above pi, so a full turn comes off and -2.0708 remains.
  EXPECT_NEAR(part.GetRelativeBearingToPart(&other, nullptr, 1.0f), -kPi / 2 - 0.5f, kAngleTolerance);
}

// A child's centre is that of its root, here (10, 20), whatever its own position. Its world
// position, in contrast, adds its own to its parent's: 10 + 500 = 510.
TEST_F(LayerPartBearingTest, ChildrenMeasureFromTheirRoot)
{
  CTestPart root(10, 20);
  auto* child = new CTestPart(500, 500);
  root.AddChild(child);
  SFloatPair center;
  child->GetCenter(center);
  EXPECT_FLOAT_EQ(center.x, 10.0f);
  EXPECT_FLOAT_EQ(center.y, 20.0f);
  // The y scale applies before squaring: 3 across and 2 * 2 = 4 down give 9 + 16.
  EXPECT_FLOAT_EQ(child->DistanceSquaredTo({13, 22}, 2.0f), 9.0f + 16.0f);
  // The range includes its edge: 3 across and 4 down are exactly 5 away. With 4.1 down the
  // distance is about 5.08 and the answer is false.
  EXPECT_TRUE(child->IsWithinRangeOfPoint({13, 24}, 5.0f, 1.0f));
  EXPECT_FALSE(child->IsWithinRangeOfPoint({13, 24.1f}, 5.0f, 1.0f));
  SFloatPair world;
  child->GetWorldPosition(world);
  EXPECT_FLOAT_EQ(world.x, 510.0f);
  root.MoveCenterTo(0, 0);
  EXPECT_FLOAT_EQ(root.m_position.x, 0.0f);
}

// --- Nearest part ---

class LayerPartNearestTest : public ::testing::Test
{
protected:
  void SetUp() override { InitMathTables(); }
  void Add(CTestPart& part) { m_found.Add(&part); }

  CTestPart m_seeker{100, 100, 0.0f};
  CObjectPointerList m_found;
};

TEST_F(LayerPartNearestTest, NeverTheSeekerAndNoneWhenNothingWasFound)
{
  EXPECT_EQ(m_seeker.PickNearestPart(m_found, 50, 0.0f, nullptr), nullptr);
  Add(m_seeker);
  EXPECT_EQ(m_seeker.PickNearestPart(m_found, 50, 0.0f, nullptr), nullptr);
}

// Both tied parts are 10 away, and an equal distance replaces the best so far, so the later one
// wins until it is excluded. The radius itself is compared strictly: at exactly 50 away, 2500 is
// not below 2500.
TEST_F(LayerPartNearestTest, NearestWithinTheRadiusAndTiesToTheLaterResult)
{
  CTestPart far(130, 100);
  CTestPart tieFirst(110, 100);
  CTestPart tieLater(90, 100);
  CTestPart onTheRadius(100, 150);
  Add(far);
  Add(tieFirst);
  Add(tieLater);
  Add(onTheRadius);
  EXPECT_EQ(m_seeker.PickNearestPart(m_found, 50, 0.0f, nullptr), &tieLater);
  CObjectPointerList exclusions;
  exclusions.Add(&tieLater);
  EXPECT_EQ(m_seeker.PickNearestPart(m_found, 50, 0.0f, &exclusions), &tieFirst);
  CObjectPointerList onlyTheRadius;
  onlyTheRadius.Add(&onTheRadius);
  EXPECT_EQ(m_seeker.PickNearestPart(onlyTheRadius, 50, 0.0f, nullptr), nullptr); // strictly below r^2
}

TEST_F(LayerPartNearestTest, HalfAngleLimitsTheDirectionUnlessZeroOrAHalfTurn)
{
  CTestPart behind(90, 100);
  CTestPart ahead(115, 100);
  Add(ahead);
  Add(behind);
  // The seeker faces 0, with "behind" 10 away at a half turn and "ahead" 15 away straight in
  // front. Only pi/4 shuts out the nearer one; 0 means no limit, and so does pi or more.
  const struct {
    float halfAngle;
    CTestPart* expected;
  } cases[] = {{0.0f, &behind}, {kPi / 4, &ahead}, {kPi, &behind}, {4.0f, &behind}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.halfAngle);
    EXPECT_EQ(m_seeker.PickNearestPart(m_found, 50, c.halfAngle, nullptr), c.expected);
  }
}

TEST_F(LayerPartNearestTest, WithoutALayerOrGridNothingIsFound)
{
  EXPECT_EQ(m_seeker.FindNearestPart(50, 0, 0, 0, 0.0f, nullptr), nullptr);
  CLayer layer;
  m_seeker.SetLayer(&layer);
  EXPECT_EQ(m_seeker.FindNearestPart(50, 0, 0, 0, 0.0f, nullptr), nullptr);
  // The layer is local to this test and is destroyed before the fixture's seeker, which must not
  // keep a pointer to it.
  m_seeker.SetLayer(nullptr);
}

// --- Layer pointer ---

TEST(LayerPartLayerTest, SetLayerReachesEveryDescendant)
{
  CLayer layer;
  CTestPart root;
  auto* child = new CTestPart;
  auto* grandchild = new CTestPart;
  child->AddChild(grandchild);
  root.AddChild(child);
  // The layer is set after the tree has been built, so the call itself has to go down through the
  // child to the grandchild.
  root.SetLayer(&layer);
  EXPECT_EQ(child->GetLayer(), &layer);
  EXPECT_EQ(grandchild->GetLayer(), &layer);
  root.SetLayer(nullptr);
  EXPECT_EQ(grandchild->GetLayer(), nullptr);
}

TEST(LayerPartLayerTest, OutwardCallsDoNothingWithoutALayer)
{
  CTestPart part;
  CAIMessage message("Start Animation");
  EXPECT_FALSE(part.SendMessageInRadius(message, 40.0f, -1.0f, 0, 0, 0));
  EXPECT_FALSE(part.SendMessageInShape(message, 40.0f, 0, 0, 0));
  part.RefreshTerrainUnder();
  part.PlaySound(1);
  part.PlaySoundByName("Error.wav");
  // Dying still marks the part although there is no layer to work with.
  part.Die(); // no game: the hook is skipped
  EXPECT_NE(part.GetFlags() & LayerPartMarkedForDeletion, 0u);
}

TEST(LayerPartLayerTest, TerrainRefreshUsesTheAppearanceBounds)
{
  CLayer layer;
  CPlasmaTileMap terrain;
  layer.SetTerrain(&terrain);
  CTestPart part(50, 60);
  part.SetLayer(&layer);
  part.RefreshTerrainUnder();
  EXPECT_EQ(terrain.GetInvalidateCount(), 1);
  // The rectangle surrounds the part's position by the extent of its appearance: 50 - 2 = 48 on
  // the left and 60 + 3 = 63 at the bottom.
  EXPECT_EQ(terrain.GetLastInvalidatedRect().left, 48);
  EXPECT_EQ(terrain.GetLastInvalidatedRect().bottom, 63);
  part.SetLayer(nullptr);
}

// --- Children ---

TEST(ChildListTest, DeletingTheListDeletesEveryChildLastFirst)
{
  Log log;
  TOwned<CChildList> list(new CChildList);
  for (const char* name : {"first", "second"}) {
    auto* child = new CTestPart;
    child->AddAI(new CLoggingAI(log, name));
    list.object->Add(child);
  }
  log.clear();
  delete list.object;
  // The list was deleted by hand to watch the order, so the holder must not keep the old pointer.
  list.object = nullptr;
  EXPECT_EQ(log, (Log{"second.deleted", "first.deleted"}));
}

TEST(ChildListTest, ChildrenReadBackFromText)
{
  CEntityBase part;
  ObjectFromText(&part, "CEntityBase\r\n{\r\n\tName=Crate\r\n}\r\n");
  part.AddChild(new CEntityBase);
  part.GetChildList()->GetChild(0)->SetName("Lid");
  const std::string text = ObjectToText(&part);
  CEntityBase copy;
  ObjectFromText(&copy, text);
  EXPECT_STREQ(copy.GetName(), "Crate");
  ASSERT_NE(copy.GetChildList(), nullptr);
  ASSERT_EQ(copy.GetChildList()->GetCount(), 1u);
  EXPECT_STREQ(copy.GetChildList()->GetChild(0)->GetName(), "Lid");
  // Comparing the whole text again also catches properties that the checks above do not name.
  EXPECT_EQ(ObjectToText(&copy), text);
}

// --- Listeners ---

TEST(LayerPartListenerTest, BroadcastTellsTheLastAddedFirst)
{
  // Replaces the part's own Notify, so a broadcast only writes to the log, name first, and the
  // order of delivery can be read from it.
  struct CRecorder : CTestPart {
    explicit CRecorder(Log& log, const char* name) : m_log(log), m_name(name) {}
    void Notify(CPersistentObject*, const char* text) override { m_log.push_back(m_name + ":" + text); }
    Log& m_log;
    std::string m_name;
  };
  Log log;
  CTestPart speaker;
  CRecorder first(log, "first");
  CRecorder second(log, "second");
  speaker.AddListener(&first);
  speaker.AddListener(&second);
  speaker.Broadcast("Hello");
  EXPECT_EQ(log, (Log{"second:Hello", "first:Hello"}));
  speaker.RemoveListener(&second);
  speaker.RemoveListener(&first);
  // The broadcaster exists only while somebody listens: removing the last listener deletes it.
  EXPECT_EQ(speaker.GetBroadcaster(), nullptr);
}
} // namespace
