// The roster's characters: the starting-roster table and its order, the
// defaults a character file may leave out, names, attribute factors, the
// portrait's head icon, and the live game state's roster cloned from the
// table.

#include "missions/TeamMemberInfo.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kit/core/FileTestSupport.h"
#include "kit/rules/CharacterFolders.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberAttribute.h"
#include "rules/AttributeDefinition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Wraps property lines in the class header and braces a character file needs. The body goes in
// unchanged, so the caller supplies the leading tab and the CR LF of each line; without the last
// line end the closing brace would stick to the last value.
std::string CharacterText(const std::string& body)
{
  return "CTeamMemberInfo\r\n{\r\n" + body + "}\r\n";
}

// ASSERT_NE returns only from this helper, which is why it must be void. On a null attribute the
// write is skipped and the test is marked failed, but the calling test carries on.
void SetAttributeValue(CTeamMemberInfo& info, std::uint32_t index, float value)
{
  CTeamMemberAttribute* attribute = info.GetAttribute(index);
  ASSERT_NE(attribute, nullptr);
  attribute->SetValue(value);
}

// Both tables are reached through global functions and outlive a single test, so the teardown
// drops their loaded objects. Otherwise characters and portraits from one test would still be
// there for the next.
class StartingRosterTest : public CFileTest
{
protected:
  void TearDown() override
  {
    GetStartingRosterTable().DeleteObjects();
    GetCharacterPortraitTable().DeleteObjects();
    CFileTest::TearDown();
  }
};
} // namespace

// The files are written out of order on purpose. By plain character codes the dash and the capital
// K both sort before small letters, so -alpha and Kilo would come ahead of bravo; ignoring case
// and the dash gives alpha, bravo, Kilo. The upper-case .TXT counts as a character file as well.
TEST_F(StartingRosterTest, EntriesAreSortedWithoutCaseAndWithoutTheLeadingDash)
{
  WriteFile("Character/Starting Roster/Kilo.txt", CharacterText("\tFirst Name=Kay\r\n"));
  WriteFile("Character/Starting Roster/-alpha.TXT", CharacterText("\tFirst Name=Al\r\n"));
  WriteFile("Character/Starting Roster/bravo.txt", CharacterText("\tFirst Name=Bea\r\n"));
  // Has the wrong extension, so Build must report 3 although the folder holds four files.
  WriteFile("Character/Starting Roster/notes.ini", "not a character");

  ASSERT_EQ(CStartingRosterTable::Build(), 3);
  CStartingRosterTable& table = GetStartingRosterTable();
  EXPECT_STREQ(table.GetTitle(), "Starting Roster");
  const char* expected[] = {"alpha", "bravo", "Kilo"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(table.GetName(i), expected[i]);
  }
  // An entry loads from the folder, its name and ".txt".
  ASSERT_NE(table.GetTeamMemberInfo(1), nullptr);
  // Index 1 was written third and index 2 first, so these names show that loading follows the
  // sorted position, not the order of writing.
  EXPECT_STREQ(table.GetTeamMemberInfo(1)->GetFirstName(), "Bea");
  ASSERT_NE(table.GetTeamMemberInfo(2), nullptr);
  EXPECT_STREQ(table.GetTeamMemberInfo(2)->GetFirstName(), "Kay");
}

// With no attribute block in the file and no portrait to supply a race, each attribute keeps the
// plain base of 50 out of 100.
TEST_F(StartingRosterTest, AFileWithoutAttributesGetsOneOfFiftyPerAttribute)
{
  WriteFile("Character/Starting Roster/Ann.txt", CharacterText("\tFirst Name=Ann\r\n\tLast Name=Smith\r\n"));
  ASSERT_EQ(CStartingRosterTable::Build(), 1);
  CTeamMemberInfo* info = GetStartingRosterTable().GetTeamMemberInfo(0);
  ASSERT_NE(info, nullptr);

  const int attributes = GetAttributeList()->GetCount();
  // Guards the loop below: with an empty attribute list it would check nothing and still pass.
  ASSERT_GT(attributes, 0);
  ASSERT_EQ(info->GetAttributeCount(), static_cast<std::uint32_t>(attributes));
  for (int i = 0; i < attributes; ++i) {
    const CTeamMemberAttribute* attribute = info->GetAttribute(static_cast<std::uint32_t>(i));
    // Kind and position agree in a default set, which lets other tests use an index from the
    // attribute list directly as a position in the character.
    EXPECT_EQ(attribute->GetKind(), i);
    EXPECT_EQ(attribute->GetValue(), 50.0f);
    EXPECT_EQ(attribute->GetMaximum(), 100.0f);
    EXPECT_STREQ(attribute->GetName(), GetAttributeList()->GetName(i));
  }
  // No rank list holds "Ensign" here: entry 0, never an index before the list.
  EXPECT_EQ(info->GetRank(), 0);
  EXPECT_EQ(info->GetField(), 0);
  EXPECT_TRUE(info->IsAvailable());
  EXPECT_EQ(info->GetCharacterText(), 0);
  EXPECT_EQ(info->GetDescriptionText(), nullptr);
}

// An attribute array in the file replaces the default set instead of adding to it: the count is 1,
// not the length of the attribute list. Stealth then sits at position 0 whatever its place in that
// list, so position and kind need not agree here.
TEST_F(StartingRosterTest, AttributesAndInventoryGivenInTheFileAreKept)
{
  WriteFile("Character/Starting Roster/Ann.txt",
            CharacterText("\tAttribute=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\tAttribute=CTeamMemberAttribute\r\n"
                          "\t\t{\r\n\t\t\tName=Stealth\r\n\t\t\tValue=80\r\n\t\t}\r\n\t}\r\n\tIs Available=0\r\n"));
  ASSERT_EQ(CStartingRosterTable::Build(), 1);
  CTeamMemberInfo* info = GetStartingRosterTable().GetTeamMemberInfo(0);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->GetAttributeCount(), 1u);
  EXPECT_EQ(info->GetAttribute(0)->GetValue(), 80.0f);
  EXPECT_FALSE(info->IsAvailable());
}

// Checks that defaults are worked out from the race of the portrait the file names, not from the
// portrait the reset started with. Ann gives only a name and a portrait and so takes every
// default; Bo gives rank and field himself.
TEST_F(StartingRosterTest, DefaultsComeFromThePortraitsRaceTheRanksAndTheFields)
{
  WriteStandardRacesAndAttributes();
  // The two modifiers name no attribute; they apply by position, so their order in the array
  // matters and the third attribute goes without one.
  WriteCharacterFile("Race", "Vorn", "CRaceDefinition",
                     "\tModifiers=Array\n\t{\n\t\tArray Count=2\n"
                     "\t\tArray Item=CRaceAttributeModifier\n\t\t{\n\t\t\tValue=-20\n\t\t}\n"
                     "\t\tArray Item=CRaceAttributeModifier\n\t\t{\n\t\t\tValue=15\n\t\t}\n\t}\n");
  // Admiral comes before Ensign both in writing order and by name, so a default of Ensign can't be
  // mistaken for a fallback to the first entry.
  WriteCharacterFile("Rank", "Admiral", "CRankDefinition");
  WriteCharacterFile("Rank", "Ensign", "CRankDefinition");
  // Fields in list order: the first closed to Vorn, then one closed to all.
  WriteCharacterFile("Field", "Command", "CFieldDefinition", "\tUsable Race=Human\n");
  WriteCharacterFile("Field", "Engineering", "CFieldDefinition", "\tAvailable To Player=0\n");
  WriteCharacterFile("Field", "Security", "CFieldDefinition");
  FillAndLoadCharacterLists();
  // Entry 0 is human: the reset runs with it before a file names another.
  WriteFile("Character/Character Portraits/Plain Face.TXT", "COrvaneFrame\r\n{\r\n\tRace=Human\r\n}\r\n");
  WriteFile("Character/Character Portraits/Vorn Face.TXT", "COrvaneFrame\r\n{\r\n\tRace=Vorn\r\n}\r\n");
  const char* portraits[] = {"Plain Face", "Vorn Face"};
  // The order of this array fixes the indices: Plain Face becomes entry 0, Vorn Face entry 1.
  GetCharacterPortraitTable().SetEntries(portraits, 2);
  WriteFile("Character/Starting Roster/Ann.txt", CharacterText("\tFirst Name=Ann\r\n\tPortrait=Vorn Face\r\n"));
  // Portrait comes after Rank and Field, so reading it must not overwrite the two values already
  // given.
  WriteFile("Character/Starting Roster/Bo.txt",
            CharacterText("\tRank=Admiral\r\n\tField=Command\r\n\tPortrait=Vorn Face\r\n"));
  ASSERT_EQ(CStartingRosterTable::Build(), 2);

  CTeamMemberInfo* ann = GetStartingRosterTable().GetTeamMemberInfo(0);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetRace(), GetCharacterRaceTable().Find("Vorn"));
  // Each value is the base of 50 plus the modifier at the same position: 50 - 20 = 30, 50 + 15 =
  // 65, and 50 unchanged.
  const float expected[] = {30.0f, 65.0f, 50.0f}; // Speed, Stamina, Stealth: by position, 0 past the modifiers
  ASSERT_EQ(ann->GetAttributeCount(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ann->GetAttribute(i)->GetValue(), expected[i]) << i;
  }
  EXPECT_EQ(ann->GetRank(), GetCharacterRankTable().Find("Ensign"));
  // Security is the first field to pass both tests: Command accepts only Human, and Engineering is
  // not available to the player. Defaults left over from the human portrait would have allowed
  // Command.
  EXPECT_EQ(ann->GetField(), GetCharacterFieldTable().Find("Security"));
  // What a file gives wins over the reset.
  CTeamMemberInfo* bo = GetStartingRosterTable().GetTeamMemberInfo(1);
  ASSERT_NE(bo, nullptr);
  EXPECT_EQ(bo->GetRank(), GetCharacterRankTable().Find("Admiral"));
  EXPECT_EQ(bo->GetField(), GetCharacterFieldTable().Find("Command")) << "closed to Vorn, but given";
}

// The two forms treat gaps differently. The full name adds its space only between two given parts
// and falls back to NO NAME; the list form drops the comma when the last name is empty, keeps it
// when only the first name is, and stays empty when both are.
TEST(TeamMemberInfoTest, FullAndListNames)
{
  struct SCase {
    const char* first;
    const char* last;
    const char* full;
    const char* list;
  };
  const SCase cases[] = {
      {"Ann", "Smith", "Ann Smith", "Smith, Ann"},
      {"", "Smith", "Smith", "Smith, "},
      {"Ann", "", "Ann", "Ann"},
      {"", "", "NO NAME", ""},
  };
  CClassInfo* info = CTeamMemberInfo::GetStaticClassInfo();
  for (const SCase& c : cases) {
    CTeamMemberInfo member;
    member.ResetProperties();
    // The names go in through the property parser, as they would from a file. FindProperty's
    // result is used unchecked, so the text must match a declared property name.
    info->FindProperty("First Name")->ParseText(PropertyTarget(&member), c.first, nullptr);
    info->FindProperty("Last Name")->ParseText(PropertyTarget(&member), c.last, nullptr);
    CRefString full;
    CRefString list;
    member.GetFullName(full);
    member.GetListName(list);
    EXPECT_STREQ(full.GetText(), c.full) << c.first << "/" << c.last;
    EXPECT_STREQ(list.GetText(), c.list) << c.first << "/" << c.last;
  }
}

// The factor runs in a straight line from the base at value 0 to one at the maximum of 100: 0.5 +
// 0.5 * 50 / 100 = 0.75. Inverted, the line runs the other way, so 100 gives 0.5 and 0 gives 1.
TEST(TeamMemberInfoTest, AttributeFactorRunsFromTheBaseToOne)
{
  struct SCase {
    float value;
    bool inverted;
    float factor;
  };
  const SCase cases[] = {{50.0f, false, 0.75f}, {50.0f, true, 0.75f}, {100.0f, false, 1.0f},
                         {100.0f, true, 0.5f},  {0.0f, false, 0.5f},  {0.0f, true, 1.0f}};
  // The index serves both as position for setting the value and as kind for asking the factor.
  // That works because a reset member holds one attribute per list entry, in list order.
  const int stealth = GetAttributeList()->Find("Stealth");
  ASSERT_GE(stealth, 0);
  for (const SCase& c : cases) {
    CTeamMemberInfo member;
    member.ResetProperties();
    SetAttributeValue(member, static_cast<std::uint32_t>(stealth), c.value);
    EXPECT_FLOAT_EQ(member.GetAttributeFactor(stealth, 0.5f, c.inverted), c.factor) << c.value << " " << c.inverted;
  }
  CTeamMemberInfo member;
  member.ResetProperties();
  // A kind the member doesn't have gives 1, which changes nothing when multiplied in, and not the
  // base of 0.5.
  EXPECT_EQ(member.GetAttributeFactor(GetAttributeList()->GetCount() + 3, 0.5f, false), 1.0f);
}

TEST(TeamMemberInfoTest, DescriptionScriptChoiceStartsAgainAtNoLine)
{
  CTeamMemberInfo member;
  member.ResetProperties();
  CClassInfo* info = CTeamMemberInfo::GetStaticClassInfo();
  // Writes the field directly, without parsing. The type named here must match the field's real
  // type.
  info->FindProperty("Character Text")->FieldAs<std::int32_t>(PropertyTarget(&member)) = 2;
  member.SetCharacterScript(0);
  EXPECT_EQ(member.GetCharacterText(), 0);
}

class PortraitTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Position in this array is the model's index, so Body is 2, and 0 is what a frame without a
    // model reports.
    const char* models[] = {"!Unknown Model", "Head", "Body"};
    GetModelTable().SetEntries(models, 3);
  }
  void TearDown() override
  {
    GetCharacterPortraitTable().DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }
};

// A member stores only its portrait's index; head icon and models are read through the frame on
// each call. Changing the frame or the portrait therefore shows at once.
TEST_F(PortraitTest, TheHeadIconAndModelsComeFromThePortraitFrame)
{
  WriteFile("Character/Character Portraits/Plain.TXT", "COrvaneFrame\r\n{\r\n}\r\n");
  WriteFile("Character/Character Portraits/Face.TXT", "COrvaneFrame\r\n{\r\n\tBody Model=Body\r\n}\r\n");
  CFrameTable& portraits = GetCharacterPortraitTable();
  // Face comes first because a reset member points at entry 0.
  const char* names[] = {"Face", "Plain"};
  portraits.SetEntries(names, 2);

  CTeamMemberInfo member;
  member.ResetProperties();
  EXPECT_EQ(member.GetHeadIcon(), 0);
  COrvaneFrame* face = member.GetPortraitFrame();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(member.GetBodyModel(), 2);
  // Changes the frame, not the member. The 4 read on the next line shows that the member keeps no
  // copy of the icon.
  COrvaneFrame::GetStaticClassInfo()->FindProperty("Head Icon")->FieldAs<std::int32_t>(PropertyTarget(face)) = 4;
  EXPECT_EQ(member.GetHeadIcon(), 4);

  CClassInfo* info = CTeamMemberInfo::GetStaticClassInfo();
  // Plain has neither an icon nor a body model, so both must fall back to 0 instead of keeping
  // Face's 4 and 2.
  info->FindProperty("Portrait")->ParseText(PropertyTarget(&member), "Plain", nullptr);
  EXPECT_EQ(member.GetPortrait(), 1);
  EXPECT_EQ(member.GetHeadIcon(), 0);
  EXPECT_EQ(member.GetBodyModel(), 0);
}

// Relies on the portrait table being empty, hence the clean-up in the fixtures above. Without a
// frame the getters that read through it return 0.
TEST(PortraitTableTest, AnEmptyTableGivesNoFrameAndZeroIndices)
{
  CTeamMemberInfo member;
  member.ResetProperties();
  EXPECT_EQ(member.GetPortraitFrame(), nullptr);
  EXPECT_EQ(member.GetHeadIcon(), 0);
  EXPECT_EQ(member.GetRace(), 0);
  EXPECT_EQ(member.GetGender(), 0);
}

class LiveRosterTest : public StartingRosterTest
{
};

TEST_F(LiveRosterTest, ANewGameClonesTheTableInOrderAndLeavesOutOtherClasses)
{
  WriteFile("Character/Starting Roster/a.txt", CharacterText("\tFirst Name=Al\r\n"));
  // A valid object of another class. It still takes a place in the table, so Build reports 3, but
  // the roster skips it and Cy moves up to index 1.
  WriteFile("Character/Starting Roster/b.txt", "CAttributeDefinition\r\n{\r\n}\r\n");
  WriteFile("Character/Starting Roster/c.txt", CharacterText("\tFirst Name=Cy\r\n"));
  ASSERT_EQ(CStartingRosterTable::Build(), 3);

  COrvaneSaveData saveData;
  saveData.ResetForNewGame();
  ASSERT_EQ(saveData.GetTeam().GetRosterCount(), 2);
  EXPECT_STREQ(saveData.GetTeam().GetRosterMember(0)->GetFirstName(), "Al");
  EXPECT_STREQ(saveData.GetTeam().GetRosterMember(1)->GetFirstName(), "Cy");
  EXPECT_EQ(saveData.GetTeam().GetRosterMember(2), nullptr);
  EXPECT_EQ(saveData.GetTeam().GetRosterMember(-1), nullptr);
  // The game works on clones; the table's objects stay as loaded.
  EXPECT_NE(saveData.GetTeam().GetRosterMember(0), GetStartingRosterTable().GetTeamMemberInfo(0));
  // The table's 50 surviving this write shows that the clone has attribute objects of its own and
  // does not share them with the table.
  SetAttributeValue(*saveData.GetTeam().GetRosterMember(0), 0, 90.0f);
  EXPECT_EQ(GetStartingRosterTable().GetTeamMemberInfo(0)->GetAttribute(0)->GetValue(), 50.0f);

  // A second new game starts from the table again.
  saveData.ResetForNewGame();
  // Still two members, not four, and the 90 is gone: a new game replaces the roster instead of
  // adding to it.
  ASSERT_EQ(saveData.GetTeam().GetRosterCount(), 2);
  EXPECT_EQ(saveData.GetTeam().GetRosterMember(0)->GetAttribute(0)->GetValue(), 50.0f);
}
