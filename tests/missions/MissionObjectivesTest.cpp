// Mission objectives: state changes and their actions, the win of the
// required objectives (once), counts, rescues and protected parts, the score,
// copies, and the objectives-window lines the host sends.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/missions/MissionTestSupport.h"

#include "missions/CountMissionObjective.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/ProtectMissionObjective.h"
#include "missions/RescueMissionObjective.h"
#include "missions/StandardMissionObjective.h"
#include "net/NetPacket.h"
#include "net/ObjectiveLineMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using MissionTest::CMissionFileTest;
using TLabels = std::vector<std::string>;

using MissionTest::Manager;
using MissionTest::Objective;

class MissionObjectivesTest : public CMissionFileTest
{
protected:
  void SetUp() override
  {
    CMissionFileTest::SetUp();
    // The labels are collected in static storage, so each test has to start from an empty record.
    CRecordingTestAction::ClearRuns();
  }

  void Load(const std::string& text) { ObjectFromText(&m_manager, text); }
  CMissionObjective* Find(const char* name) { return m_manager.FindByName(name); }
  // The result of the lookup is used unchecked here and in StatusOf, so the name must belong to a
  // loaded objective.
  void Set(const char* name, int status) { Find(name)->SetStatus(m_layer.get(), status, true); }
  int StatusOf(const char* name) { return Find(name)->GetStatus(); }

  // This manager stands apart from the live state of the fixture, so a score reaches that state
  // only when a test adds it there.
  CMissionObjectiveManager m_manager;
};

constexpr int kDisabled = CMissionObjective::StatusDisabled;
constexpr int kIncomplete = CMissionObjective::StatusIncomplete;
constexpr int kComplete = CMissionObjective::StatusComplete;
constexpr int kFailed = CMissionObjective::StatusFailed;

TEST_F(MissionObjectivesTest, TheSecondRequiredObjectiveWinsOnceAndFailsTheRestSilently)
{
  Load(Manager(
      Objective("CStandardMissionObjective", "First", true) + Objective("CStandardMissionObjective", "Second", true) +
      Objective("CStandardMissionObjective", "Extra", false) + Objective("CStandardMissionObjective", "Late", false)));
  ASSERT_EQ(m_manager.GetCount(), 4);
  // One required objective is still open, so only its own action runs and the win action stays in
  // place.
  Set("First", kComplete);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"First won"});
  EXPECT_TRUE(m_manager.HasWinAction());
  Set("Second", kComplete);
  // The objective's own action runs before the win action of the mission.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"First won", "Second won", "mission won"}));
  // The win fails the objectives that were still incomplete. There is no "Extra lost" among the
  // labels, so their own actions are not run.
  EXPECT_EQ(StatusOf("Extra"), kFailed);
  EXPECT_EQ(StatusOf("Late"), kFailed);
  // The win action is gone once it has run, which is what keeps it from running a second time.
  EXPECT_FALSE(m_manager.HasWinAction());
  // A later completion runs its own action, never the win again.
  Set("Late", kComplete);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"First won", "Second won", "mission won", "Late won"}));
}

TEST_F(MissionObjectivesTest, OptionalObjectivesAloneNeverWin)
{
  Load(
      Manager(Objective("CStandardMissionObjective", "A", false) + Objective("CStandardMissionObjective", "B", false)));
  Set("A", kComplete);
  Set("B", kComplete);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"A won", "B won"}));
  // Without a required objective the completion of all the others does not count as a win, so the
  // action is still waiting.
  EXPECT_TRUE(m_manager.HasWinAction());
}

// The state of the second required objective when the first completes, and whether the mission is
// then won.
struct SWinCase {
  int otherStatus;
  bool won;
};

class MissionWinTest : public MissionObjectivesTest, public testing::WithParamInterface<SWinCase>
{
};

// A disabled required objective does not hold the win back; a failed one does.
TEST_P(MissionWinTest, TheOtherRequiredObjectiveDecides)
{
  Load(Manager(Objective("CStandardMissionObjective", "Main", true) +
               Objective("CStandardMissionObjective", "Other", true)));
  // The other objective gets its state first, so that the completion of Main is the change that
  // decides about the win.
  Find("Other")->SetStatus(m_layer.get(), GetParam().otherStatus, false);
  Set("Main", kComplete);
  // The win is read from the missing win action, which is used up when it runs.
  EXPECT_EQ(!m_manager.HasWinAction(), GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(States, MissionWinTest,
                         testing::Values(SWinCase{kDisabled, true}, SWinCase{kFailed, false},
                                         SWinCase{kIncomplete, false}));

TEST_F(MissionObjectivesTest, TheSameStateRunsNoAction)
{
  Load(Manager(Objective("CStandardMissionObjective", "Main", true)));
  // Main is already incomplete after loading, so this changes nothing. The first failure below is
  // a real change and runs the action; the second one is not, which leaves a single label.
  Set("Main", kIncomplete);
  Find("Main")->SetStatus(m_layer.get(), kFailed, true);
  Set("Main", kFailed);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"Main lost"});
}

TEST_F(MissionObjectivesTest, ACountOfFiveIsReachedByThreeAndFour)
{
  Load(Manager(Objective("CCountMissionObjective", "Crates", false, "Count Before Success=5\r\n")));
  auto* count = dynamic_cast<CCountMissionObjective*>(Find("Crates"));
  ASSERT_NE(count, nullptr);
  count->AddCount(m_layer.get(), 3);
  EXPECT_EQ(count->GetStatus(), kIncomplete);
  EXPECT_EQ(count->GetCurrentCount(), 3);
  // 3 + 4 = 7 passes the goal of 5, and the count is stored as 5, so the window never shows more
  // than is needed.
  count->AddCount(m_layer.get(), 4);
  EXPECT_EQ(count->GetStatus(), kComplete);
  EXPECT_EQ(count->GetCurrentCount(), 5);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"Crates won"});
}

// A count met exactly completes, whether it comes at once or a step at a
// time, so a mission that asks for 3 of 3 is won.
TEST_F(MissionObjectivesTest, ACountMetExactlyCompletes)
{
  // Each case gives the count needed and the steps that add up to exactly that number.
  const struct {
    int needed;
    std::vector<int> steps;
  } cases[] = {{3, {1, 1, 1}}, {3, {3}}, {1, {1}}, {5, {2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.needed);
    CRecordingTestAction::ClearRuns();
    Load(Manager(Objective("CCountMissionObjective", "Crates", false,
                           "Count Before Success=" + std::to_string(c.needed) + "\r\n")));
    // The objective is looked up again in each round, because loading replaces the objectives of
    // the round before.
    auto* count = dynamic_cast<CCountMissionObjective*>(Find("Crates"));
    ASSERT_NE(count, nullptr);
    for (const int step : c.steps) {
      // The check stands before each step, so an objective that completed one step early, at 2 of
      // 3, would be caught.
      EXPECT_EQ(count->GetStatus(), kIncomplete);
      count->AddCount(m_layer.get(), step);
    }
    EXPECT_EQ(count->GetStatus(), kComplete);
    EXPECT_EQ(count->GetCurrentCount(), c.needed);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"Crates won"});
  }
}

TEST_F(MissionObjectivesTest, TheRescueOfGuardCompletesFailsAndIsDeafAfterwards)
{
  // Both objectives wait for the same part, one of them with the name in lower case, so the match
  // by name must ignore case.
  Load(Manager(Objective("CRescueMissionObjective", "Saved", false, "WhoToRescue=Guard\r\n") +
               Objective("CRescueMissionObjective", "Lost", false, "WhoToRescue=guard\r\n")));
  CFreeRangePoly* guard = m_layer->AddPart("Guard", 10, 10);
  CFreeRangePoly* other = m_layer->AddPart("Other", 20, 10);
  m_manager.OnEvent(m_layer.get(), CMissionObjective::EventSomeoneDied, other);
  EXPECT_EQ(StatusOf("Saved"), kIncomplete);
  // The death goes to this one objective and not through the manager, which would pass it to both
  // and fail "Saved" as well.
  Find("Lost")->OnEvent(m_layer.get(), CMissionObjective::EventSomeoneDied, guard);
  EXPECT_EQ(StatusOf("Lost"), kFailed);
  // The manager passes the rescue on to both objectives; only the one that is still incomplete may
  // act on it.
  m_manager.OnEvent(m_layer.get(), CMissionObjective::EventSomeoneRescued, guard);
  EXPECT_EQ(StatusOf("Saved"), kComplete);
  // The failed one hears of the rescue no more.
  EXPECT_EQ(StatusOf("Lost"), kFailed);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"Lost lost", "Saved won"}));
}

TEST_F(MissionObjectivesTest, AProtectedPartThatDiesFailsItsObjective)
{
  Load(Manager(Objective("CProtectMissionObjective", "Keep", false, "WhoToProtect=Pilot\r\n")));
  // A rescue means nothing to a protect objective, so it neither completes nor fails.
  m_manager.OnEvent(m_layer.get(), CMissionObjective::EventSomeoneRescued, m_layer->AddPart("Pilot", 0, 0));
  EXPECT_EQ(StatusOf("Keep"), kIncomplete);
  // This is a second part with the same name in capitals, so the objective goes by the name of the
  // part and not by the part itself.
  m_manager.OnEvent(m_layer.get(), CMissionObjective::EventSomeoneDied, m_layer->AddPart("PILOT", 5, 0));
  EXPECT_EQ(StatusOf("Keep"), kFailed);
}

TEST_F(MissionObjectivesTest, NamesGivenAsTriggerOrInstigatorAreBound)
{
  CFreeRangePoly* trigger = m_layer->AddPart("Switch", 0, 0);
  CFreeRangePoly* instigator = m_layer->AddPart("Scout", 5, 0);
  // The two $ words are matched without regard to case, an empty name takes the instigator, and an
  // ordinary name is left as it is.
  struct SCase {
    const char* name;
    const char* bound;
  } cases[] = {{"$Trigger", "Switch"}, {"$instigator", "Scout"}, {"", "Scout"}, {"Guard", "Guard"}};
  for (const SCase& c : cases) {
    CProtectMissionObjective protect;
    ObjectFromText(&protect, std::string("CProtectMissionObjective\r\n{\r\nWhoToProtect=") + c.name + "\r\n}\r\n");
    protect.ResolveNames(trigger, instigator);
    EXPECT_STREQ(protect.GetWhoToProtect(), c.bound) << c.name;
    CRescueMissionObjective rescue;
    ObjectFromText(&rescue, std::string("CRescueMissionObjective\r\n{\r\nWhoToRescue=") + c.name + "\r\n}\r\n");
    rescue.ResolveNames(trigger, instigator);
    EXPECT_STREQ(rescue.GetWhoToRescue(), c.bound) << c.name;
  }
  CProtectMissionObjective unbound;
  ObjectFromText(&unbound, "CProtectMissionObjective\r\n{\r\nWhoToProtect=$trigger\r\n}\r\n");
  // With no part to bind to, the placeholder stays, so the name is not lost or emptied.
  unbound.ResolveNames(nullptr, nullptr);
  EXPECT_STREQ(unbound.GetWhoToProtect(), "$trigger");
}

TEST_F(MissionObjectivesTest, TheScoreCountsTheBaseAndTheCompletedOptionalPoints)
{
  Load(Manager(Objective("CStandardMissionObjective", "Ten", false, "Points=10\r\n") +
               Objective("CStandardMissionObjective", "Twenty", false, "Points=20\r\n") +
               Objective("CStandardMissionObjective", "Fifty", false, "Points=50\r\n") +
               Objective("CStandardMissionObjective", "Main", true, "Points=40\r\n")));
  // The optional objectives get their states before Main, because the win that Main brings fails
  // whatever is still incomplete.
  Set("Ten", kComplete);
  Set("Twenty", kComplete);
  Set("Fifty", kFailed);
  Set("Main", kComplete);
  // The base of 100 with 10 and 20 gives 130. The 50 points are lost with the failed objective,
  // and the 40 of Main are left out because it is required.
  EXPECT_EQ(m_manager.GetMissionScore(), 130);
  m_manager.AddMissionScore(m_state);
  EXPECT_EQ(m_state.GetMissionProgress().GetScore(), 130);
}

TEST_F(MissionObjectivesTest, ACopyTakesTheObjectivesTheWinActionAndTheBaseScore)
{
  Load(Manager(Objective("CStandardMissionObjective", "Main", true), "Base Score for Mission=250\r\n"));
  CMissionObjectiveManager copy;
  // The copy makes its own objectives and sets itself as their owner; a shared objective would
  // report its changes to the wrong manager.
  copy.CopyFrom(m_manager);
  ASSERT_EQ(copy.GetCount(), 1);
  EXPECT_NE(copy.GetAt(0), m_manager.GetAt(0));
  EXPECT_EQ(copy.GetAt(0)->GetOwner(), &copy);
  EXPECT_EQ(copy.GetBaseScore(), 250);
  // Main is completed in the copy, whose own win action runs, so playing a copy does not use up
  // the template.
  copy.FindByName("MAIN")->SetStatus(m_layer.get(), kComplete, true);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"Main won", "mission won"}));
  // The template is untouched.
  EXPECT_EQ(StatusOf("Main"), kIncomplete);
  EXPECT_TRUE(m_manager.HasWinAction());
}

TEST_F(MissionObjectivesTest, FindByNameIgnoresCaseAndAnswersNullForAnUnknownName)
{
  Load(Manager(Objective("CStandardMissionObjective", "Reach The Gate", false)));
  EXPECT_NE(Find("reach the gate"), nullptr);
  // The whole name has to match; a word out of it is not enough.
  EXPECT_EQ(Find("Gate"), nullptr);
}

TEST_F(MissionObjectivesTest, AnOldLiteralTextBecomesALineOfTheObjectivesScript)
{
  CStandardMissionObjective known;
  ObjectFromText(&known, "CStandardMissionObjective\r\n{\r\nText=An old objective.\r\n}\r\n");
  EXPECT_EQ(known.GetScript(), ScriptIndex("Mission Objectives"));
  // This text is already held by the script, so the objective points to the existing line "Old 1".
  EXPECT_EQ(known.GetLine(), LineIndex("Mission Objectives", "Old 1"));
  CStandardMissionObjective added;
  ObjectFromText(&added, "CStandardMissionObjective\r\n{\r\nText=Reach the tower\r\n}\r\n");
  // This text is new to the objective's script reference as well, and it must still end up in the
  // same script and read back unchanged.
  EXPECT_EQ(added.GetScript(), ScriptIndex("Mission Objectives"));
  EXPECT_STREQ(added.GetText(), "Reach the tower");
}

// --- Lines of the objectives window ---

struct SFormatCase {
  // The text of the line as it stands in the script, with its placeholders.
  const char* line;
  // The count reached so far, which fills the first placeholder; the second takes the needed count
  // of 5.
  int count;
  const char* expected;
};

class CountTextTest : public MissionObjectivesTest, public testing::WithParamInterface<SFormatCase>
{
};

// Line texts are content: only two integer placeholders are filled.
TEST_P(CountTextTest, OnlyTheExpectedPlaceholdersAreFilled)
{
  // The line is added before loading, so that the objective can find it by name when it is read.
  GetDialogScriptTable().GetScript(ScriptIndex("Alpha"))->AddLine("Case", GetParam().line);
  Load(Manager(Objective("CCountMissionObjective", "Crates", false,
                         "Objective Script=Alpha\r\nObjective Line=Case\r\nCount Before Success=5\r\n")));
  auto* count = dynamic_cast<CCountMissionObjective*>(Find("Crates"));
  count->AddCount(m_layer.get(), GetParam().count);
  EXPECT_STREQ(count->GetText(), GetParam().expected);
}

// "%d" and "%i" are filled in order and a third one stays as text, while "%%" becomes a single
// sign. Short widths and flags work, so 1 in "%-3d" gives "1  " and 5 in "%03i" gives "005". A
// width of three digits, a precision, other letters and a lone sign at the end are copied as they
// are.
INSTANTIATE_TEST_SUITE_P(Texts, CountTextTest,
                         testing::Values(SFormatCase{"Found %d of %d.", 2, "Found 2 of 5."},
                                         SFormatCase{"%s%n%x", 2, "%s%n%x"},
                                         SFormatCase{"%d%% of %i, then %d", 3, "3% of 5, then %d"},
                                         SFormatCase{"[%-3d|%03i]", 1, "[1  |005]"},
                                         SFormatCase{"%123d and %.2d", 1, "%123d and %.2d"},
                                         SFormatCase{"trailing %", 1, "trailing %"}));

TEST_F(MissionObjectivesTest, ARescueLineNamesThePartOnceAndKeepsIt)
{
  Load(Manager(Objective("CRescueMissionObjective", "Saved", false,
                         "Objective Script=Alpha\r\nObjective Line=Rescue\r\nWhoToRescue=Guard %d\r\n") +
               Objective("CRescueMissionObjective", "Later", false,
                         "Objective Script=Alpha\r\nObjective Line=Rescue\r\nWhoToRescue=$trigger\r\n")));
  // The name is an argument, never a format.
  EXPECT_STREQ(dynamic_cast<CRescueMissionObjective*>(Find("Saved"))->GetText(), "Rescue Guard %d now.");
  auto* later = dynamic_cast<CRescueMissionObjective*>(Find("Later"));
  EXPECT_STREQ(later->GetText(), "Rescue $trigger now.");
  // The text was already built by the call above and is kept, so binding changes the name but not
  // the text. To show the bound name, names must be resolved before the text is first asked for.
  later->ResolveNames(m_layer->AddPart("Medic", 0, 0), nullptr);
  EXPECT_STREQ(later->GetWhoToRescue(), "Medic");
  EXPECT_STREQ(later->GetText(), "Rescue $trigger now.");
}

// The host's lines in a packet that knows the line message as type 3.
class ObjectiveLinesTest : public MissionObjectivesTest
{
protected:
  class CUnusedMessage : public CNetMessage
  {
  public:
    bool Receive(CNetPacket&, int) override { return false; }
  };

  void SetUp() override
  {
    MissionObjectivesTest::SetUp();
    // Types are numbered in the order of registration, so three fillers take 0, 1 and 2 and the
    // line message becomes 3.
    for (CUnusedMessage& message : m_unused) {
      m_packet.RegisterMessage(&message);
    }
    m_packet.RegisterMessage(&CObjectiveLineMessage::GetInstance());
  }

  // The packet is given pointers to these messages; as members declared before it, they are
  // destroyed after it.
  CUnusedMessage m_unused[3];
  CNetPacket m_packet;
};

TEST_F(ObjectiveLinesTest, OneVisibleOptionalLineIsSentWithTheClearBit)
{
  // The first objective is required but hidden, so the optional one is the first line sent and has
  // to carry the clear bit.
  Load(Manager(Objective("CStandardMissionObjective", "Hidden", true,
                         "Display Status=Hidden\r\nObjective Script=Beta\r\nObjective Line=L2\r\n") +
               Objective("CStandardMissionObjective", "Shown", false,
                         "Mission Status=Complete\r\nObjective Script=Alpha\r\nObjective Line=L1\r\n")));
  m_manager.WriteObjectives(m_packet);
  const std::string bytes(reinterpret_cast<const char*>(m_packet.GetData()), m_packet.GetLength());
  // A reader of the layout of the line message, written with Python's struct.
  WriteFile("packet.bin", bytes);
  // The expected layout is one byte for the type, a little-endian length of two bytes, the text
  // without a terminator and one byte of flags. The assert in the script fails if there is a byte
  // too many.
  WriteFile("read.py", "import struct\n"
                       "data = open('packet.bin', 'rb').read()\n"
                       "kind, length = struct.unpack_from('<BH', data, 0)\n"
                       "text = data[3:3 + length].decode()\n"
                       "(flags,) = struct.unpack_from('<B', data, 3 + length)\n"
                       "assert 3 + length + 1 == len(data), len(data)\n"
                       "print(kind, repr(text), hex(flags))\n");
  // 0x82 is the clear bit 0x80 with status 2 for complete; the bit 0x40 is absent because the
  // objective is optional.
  EXPECT_EQ(Capture("python3 read.py"), "3 'First line.' 0x82\n");
}

TEST_F(ObjectiveLinesTest, RequiredLinesComeFirstAndOnlyTheFirstClears)
{
  Load(Manager(Objective("CStandardMissionObjective", "Side", false) +
               Objective("CStandardMissionObjective", "Main", true, "Objective Script=Alpha\r\nObjective Line=L1\r\n") +
               Objective("CStandardMissionObjective", "Other", true, "Mission Status=Failed\r\n")));
  m_manager.WriteObjectives(m_packet);
  std::vector<std::pair<std::string, int>> lines;
  // The parts of a message must be read in the order they were written: type, text, flags.
  while (m_packet.HasUnread()) {
    ASSERT_EQ(m_packet.ReadMessageType(), &CObjectiveLineMessage::GetInstance());
    char* text = m_packet.ReadString();
    std::uint8_t flags = 0;
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(m_packet.ReadByte(flags));
    lines.emplace_back(text, flags);
    // The reader hands over the text as an array, which the caller has to free.
    delete[] text;
  }
  // Main has 0x80 + 0x40 + 1 = 0xc1: clear, required, incomplete. Other has 0x40 + 3 = 0x43 for
  // required and failed, and Side has just 1. An objective without a line sends an empty text.
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"First line.", 0xc1}, {"", 0x43}, {"", 0x01}}));
}

TEST_F(ObjectiveLinesTest, NoVisibleObjectiveSendsNothing)
{
  Load(Manager(Objective("CStandardMissionObjective", "Hidden", true, "Display Status=Hidden\r\n")));
  m_manager.WriteObjectives(m_packet);
  // The clear bit travels only with a line, so without a visible objective no clearing is sent
  // either.
  EXPECT_TRUE(m_packet.GetBytes().empty());
}

} // namespace
