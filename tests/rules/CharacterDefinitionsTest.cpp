/*
 * Writes small definition files for races, fields, genders and ranks, loads them through the
 * global character tables and checks the answers the rules give. Filling the lists makes the names
 * known, while loading reads the definitions behind them, and two tests stop between these steps
 * to see what happens when a file is gone or names an unknown race. Races are passed about as list
 * indices, which are also their bits in a race mask.
 */
#include "rules/AttributeDefinition.h"
#include "rules/CharacterLists.h"
#include "rules/FieldDefinition.h"
#include "rules/GenderDefinition.h"
#include "rules/RaceDefinition.h"
#include "rules/RaceMask.h"
#include "rules/RankDefinition.h"

#include "core/FileList.h"
#include "kit/core/FileTestSupport.h"
#include "kit/rules/CharacterFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class CharacterDefinitionsTest : public CFileTest
{
protected:
  // The name must already be in the table with an entry of this class: the cast's result is
  // dereferenced without a check.
  static CFieldDefinition& Field(const char* name)
  {
    CDefinitionTable& fields = GetCharacterFieldTable();
    return *dynamic_cast<CFieldDefinition*>(fields.GetEntry(fields.Find(name)));
  }
  static CRaceDefinition& Race(const char* name) { return *GetRaceDefinition(GetCharacterRaceTable().Find(name)); }
};

TEST_F(CharacterDefinitionsTest, TheListsHaveTheirTitlesAndStealthBeforeAnyContent)
{
  const char* titles[] = {"Character Rank", "Character Races", "Character Field", "Character Gender",
                          "Character Attributes"};
  for (const char* title : titles) {
    EXPECT_NE(GetNamedListRegistry().FindList(title), nullptr) << title;
  }
  // No file is written in this test, so the entry exists without content and holds index 0, ahead
  // of attributes that files add.
  EXPECT_EQ(GetAttributeList()->Find("Stealth"), 0) << "an enumeration default";
}

TEST_F(CharacterDefinitionsTest, RaceTestsOfFieldsAndGenders)
{
  WriteStandardRacesAndAttributes();
  WriteCharacterFile("Field", "Command", "CFieldDefinition");
  WriteCharacterFile("Field", "Medical", "CFieldDefinition", "\tUsable Race=Vorn\n");
  WriteCharacterFile("Field", "Security", "CFieldDefinition", "\tAvailable To Player=0\n");
  WriteCharacterFile("Gender", "Female", "CGenderDefinition");
  WriteCharacterFile("Gender", "Neuter", "CGenderDefinition", "\tRace=Human,Zeth\n");
  FillAndLoadCharacterLists();
  // Entries are taken by position: Female is 0 and Neuter is 1.
  auto* female = dynamic_cast<CGenderDefinition*>(GetCharacterGenderTable().GetEntry(0));
  auto* neuter = dynamic_cast<CGenderDefinition*>(GetCharacterGenderTable().GetEntry(1));
  ASSERT_NE(female, nullptr);
  ASSERT_NE(neuter, nullptr);

  struct SCase {
    int race;
    bool command, medical, security, female, neuter;
  };
  // The first column is the race's index: 0 Human, 1 Vorn, 2 Zeth. Medical names Vorn alone, so
  // only row 1 is true; Neuter names Human and Zeth, so rows 0 and 2 are.
  const SCase cases[] = {
      {0, true, false, false, true, true},
      {1, true, true, false, true, false},
      {2, true, false, false, true, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.race);
    EXPECT_EQ(Field("Command").IsUsableBy(c.race), c.command) << "a file without races takes all three";
    EXPECT_EQ(Field("Medical").IsUsableBy(c.race), c.medical);
    // This file names no races either, which would admit all three, but being unavailable to the
    // player overrides that.
    EXPECT_EQ(Field("Security").IsUsableBy(c.race), c.security) << "not available to the player: nobody";
    EXPECT_EQ(female->AppliesTo(c.race), c.female);
    EXPECT_EQ(neuter->AppliesTo(c.race), c.neuter);
  }
  // One bit for each of the three races: 1 | 2 | 4 = 0x7.
  EXPECT_EQ(Field("Command").GetUsableRaces(), 0x7u);
  // Vorn may use both Command and Medical; the earlier one in the table is returned.
  EXPECT_EQ(FindFirstFieldFor(1), GetCharacterFieldTable().Find("Command"));
}

TEST_F(CharacterDefinitionsTest, RaceModifiersAnswerByPosition)
{
  WriteStandardRacesAndAttributes();
  // Listed against the list's order: the position counts, not the name.
  WriteCharacterFile("Race", "Vorn", "CRaceDefinition",
                     "\tModifiers=Array\n\t{\n\t\tArray Count=2\n"
                     "\t\tArray Item=CRaceAttributeModifier\n\t\t{\n\t\t\tAttribute=Stealth\n\t\t\tValue=7.5\n\t\t}\n"
                     "\t\tArray Item=CRaceAttributeModifier\n\t\t{\n\t\t\tAttribute=Speed\n\t\t\tValue=-10\n\t\t}\n"
                     "\t}\n");
  FillAndLoadCharacterLists();

  CRaceDefinition& human = Race("Human");
  // One modifier per attribute, Stealth included. The count depends on the attribute list as it
  // stands when the race loads, so that list has to be filled first.
  ASSERT_EQ(human.GetModifierCount(), 3u) << "the attributes are filled before a race loads";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(human.GetModifierValue(i), 0.0f);
  }
  CRaceDefinition& vorn = Race("Vorn");
  // Index 0 gives 7.5 because that item stands first in the file, whatever attribute it names.
  EXPECT_EQ(vorn.GetModifierValue(0), 7.5f);
  EXPECT_EQ(vorn.GetModifierValue(1), -10.0f);
  // The file holds two items, so index 2 has no value of its own and reads as zero, as does a
  // negative index.
  EXPECT_EQ(vorn.GetModifierValue(2), 0.0f) << "past the array";
  EXPECT_EQ(vorn.GetModifierValue(-1), 0.0f);
}

TEST_F(CharacterDefinitionsTest, RanksListBySortOrder)
{
  WriteCharacterFile("Rank", "Captain", "CRankDefinition", "\tSort Order=3\n");
  WriteCharacterFile("Rank", "Ensign", "CRankDefinition", "\tSort Order=1\n");
  WriteCharacterFile("Rank", "Lieutenant", "CRankDefinition", "\tSort Order=2\n");
  FillAndLoadCharacterLists();
  CDefinitionTable& ranks = GetCharacterRankTable();
  std::vector<int> members = {0, 1, 2};
  std::sort(members.begin(), members.end(), IsRankListedBefore);
  // The files give Captain 3, Ensign 1 and Lieutenant 2. Looking the indices up by name keeps the
  // expectation independent of the order in which the table holds the ranks.
  EXPECT_EQ(members, (std::vector<int>{ranks.Find("Ensign"), ranks.Find("Lieutenant"), ranks.Find("Captain")}));
}

TEST_F(CharacterDefinitionsTest, AMissingDefinitionIsWrittenWithItsDefaults)
{
  WriteStandardRacesAndAttributes();
  WriteCharacterFile("Field", "Science", "CFieldDefinition");
  FillCharacterLists();
  // The name is already in the table, but its definition has not been read yet; the file must go
  // before GetEntry asks for it, or there would be nothing to write anew.
  std::filesystem::remove("Character/Field/Science.txt");
  ASSERT_NE(GetCharacterFieldTable().GetEntry(0), nullptr);
  const std::string written = ReadFile("Character/Field/Science.txt");
  // The default covers every race, spelled out by name in list order, so the races have to be
  // known before the file is written.
  EXPECT_NE(written.find("Usable Race=Human,Vorn,Zeth"), std::string::npos) << written;
  EXPECT_NE(written.find("Available To Player=1"), std::string::npos) << written;
}

TEST(RaceMaskTest, EveryRaceOfTheList)
{
  struct SCase {
    int races;
    std::uint32_t mask;
  };
  // The lowest n bits are set, so 3 races give 0x7. From 32 on the mask stays full, a case of its
  // own because shifting a 32-bit value by 32 is undefined.
  const SCase cases[] = {{0, 0u},           {1, 0x1u},         {3, 0x7u},        {16, 0xFFFFu},
                         {31, 0x7FFFFFFFu}, {32, 0xFFFFFFFFu}, {40, 0xFFFFFFFFu}};
  for (const SCase& c : cases) {
    EXPECT_EQ(AllRacesMask(c.races), c.mask) << c.races;
  }
  // Race 35 has no bit of its own in 32 bits: the full mask holds it, while 0x7FFFFFFF, one bit
  // short, does not. A negative index is held by no mask, not even the full one.
  EXPECT_TRUE(MaskHoldsRace(AllRacesMask(40), 35));
  EXPECT_FALSE(MaskHoldsRace(AllRacesMask(31), 35));
  EXPECT_FALSE(MaskHoldsRace(0xFFFFFFFFu, -1));
}

TEST_F(CharacterDefinitionsTest, AnUnknownRaceNameEndsTheProgram)
{
  WriteStandardRacesAndAttributes();
  WriteCharacterFile("Field", "Command", "CFieldDefinition", "\tUsable Race=Nobody\n");
  // Filling only takes in the names and has to succeed here; the unknown race is met when the
  // definitions load, inside the child process of the death test.
  FillCharacterLists();
  EXPECT_EXIT(LoadCharacterDefinitions(), ::testing::ExitedWithCode(255), "");
}
} // namespace
