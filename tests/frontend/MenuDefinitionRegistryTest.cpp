// The screen entries of the game's custom rules: the repair that gives every
// screen a definition of its own class, the decorations a definition drives,
// the legacy names older data uses, and the fatal report of a name the
// tables lack.

#include "CountingNernie.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/rules/KitInterfaceFonts.h"

#include "core/ClassInfo.h"
#include "frontend/orvane/OrvaneConfirmDialogMenu.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/MenuClassTable.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// One entry of a "Menu" array: its "Menu Name" and "Menu Font" by index, its
// definition's class (null for none).
struct SMenuEntrySpec {
  // An index into MenuNameList(). It need not equal the entry's position, which the repair cases
  // make use of.
  int menuId;
  // From 0 to 2, an index into the font names of MenuArrayText. It is also compared with
  // GetMenuFont(), so it must agree with the CKitInterfaceFonts constants.
  int font;
  // Null leaves the "Menu Definition" line out of the text altogether.
  const char* definitionClass;
};

// Builds the text the rules are read from, with the item count taken from the list, so an empty
// list is written as an array of 0 items. Definitions have empty bodies because only their class
// matters to the repair.
std::string MenuArrayText(const std::vector<SMenuEntrySpec>& entries)
{
  std::string text =
      "COrvaneCustomRules\n{\n\tMenu=Array\n\t{\n\t\tItem Count=" + std::to_string(entries.size()) + "\n";
  // The order has to follow the CKitInterfaceFonts constants, since entries carry those as
  // indexes.
  const char* fonts[] = {"Courier", "Orvane Small", "Small Blue"};
  for (const SMenuEntrySpec& entry : entries) {
    text += "\t\tMenu=CAnimatedMenuInfo\n\t\t{\n\t\t\tMenu Name=" + std::string(MenuNameList().GetName(entry.menuId)) +
            "\n\t\t\tMenu Font=" + fonts[entry.font] + "\n";
    if (entry.definitionClass != nullptr) {
      text += "\t\t\tMenu Definition=" + std::string(entry.definitionClass) + "\n\t\t\t{\n\t\t\t}\n";
    }
    text += "\t\t}\n";
  }
  return text + "\t}\n}\n";
}

const char* ClassNameOf(const CPersistentObject* object)
{
  return object != nullptr ? object->GetClassInfo()->GetClassName() : "(none)";
}

// The entries for rows 0 to count - 1 as the repair leaves them.
std::vector<SMenuEntrySpec> RowEntries(int count)
{
  // The count must not exceed the thirteen rows of the class table, which is indexed directly.
  // Courier is the font expected of an entry the repair adds itself.
  std::vector<SMenuEntrySpec> entries;
  for (int row = 0; row < count; ++row) {
    entries.push_back({row, CKitInterfaceFonts::kCourier, MenuClassTable()[row].className});
  }
  return entries;
}

// One list before the repair and the list expected after it. The repair only appends or replaces
// definitions, so the expected list is never shorter than the one read.
struct SRepairCase {
  const char* name;
  std::vector<SMenuEntrySpec> read;
  std::vector<SMenuEntrySpec> expected;
  std::vector<int> replaced; // the read entries whose definition is made anew
};

std::vector<SRepairCase> RepairCases()
{
  std::vector<SRepairCase> cases;
  cases.push_back({"empty list", {}, RowEntries(13), {}});
  cases.push_back({"five correct entries", RowEntries(5), RowEntries(13), {}});

  std::vector<SMenuEntrySpec> wrongClass = RowEntries(13);
  // The position, not the name, picks the class: entry 3 is named 7 and uses Small Blue, yet it
  // gets row 3's COrvaneObjectivesDisplay and keeps both 7 and the font.
  wrongClass[3] = {7, CKitInterfaceFonts::kSmallBlue, "COrvaneMainMenu"};
  std::vector<SMenuEntrySpec> wrongClassRepaired = RowEntries(13);
  wrongClassRepaired[3] = {7, CKitInterfaceFonts::kSmallBlue, "COrvaneObjectivesDisplay"};
  cases.push_back({"a wrong class is replaced, name and font kept", wrongClass, wrongClassRepaired, {3}});

  std::vector<SMenuEntrySpec> missing = RowEntries(13);
  missing[0].definitionClass = nullptr;
  cases.push_back({"a missing definition is filled", missing, RowEntries(13), {0}});

  std::vector<SMenuEntrySpec> derived = RowEntries(2);
  // The match has to be exact. COrvaneMenuDefinition is the base of row 1's class and is still
  // replaced, while the list also grows from 2 entries to 13.
  derived[1].definitionClass = "COrvaneMenuDefinition";
  cases.push_back({"the base class is not the row's class", derived, RowEntries(13), {1}});

  std::vector<SMenuEntrySpec> foreignName = RowEntries(13);
  // Entry 6 bears the name of screen 2 but has row 6's class, so nothing is replaced and the name
  // stays.
  foreignName[6].menuId = 2;
  cases.push_back({"a foreign name is kept", foreignName, foreignName, {}});

  std::vector<SMenuEntrySpec> longer = RowEntries(13);
  // Index 13 has no row in the class table, so its main menu definition stays although the entry
  // is named 4.
  longer.push_back({4, CKitInterfaceFonts::kOrvaneSmall, "COrvaneMainMenu"});
  cases.push_back({"entries past the thirteenth are left alone", longer, longer, {}});
  return cases;
}

class MenuDefinitionRegistryTest : public testing::Test
{
protected:
  CKitInterfaceFonts m_fonts;
};

TEST_F(MenuDefinitionRegistryTest, TheRepairGivesEveryScreenADefinitionOfItsOwnClass)
{
  for (const SRepairCase& c : RepairCases()) {
    SCOPED_TRACE(c.name);
    COrvaneCustomRules rules;
    ObjectFromText(&rules, MenuArrayText(c.read));
    ASSERT_EQ(rules.GetMenuCount(), static_cast<int>(c.read.size()));
    // These pointers are only compared, never followed, because the repair may have destroyed what
    // they point to.
    std::vector<const CPersistentObject*> before;
    for (int i = 0; i < rules.GetMenuCount(); ++i) {
      before.push_back(rules.GetMenu(i)->GetDefinition());
    }

    rules.EnsureMenuDefinitions();
    ASSERT_EQ(rules.GetMenuCount(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < rules.GetMenuCount(); ++i) {
      SCOPED_TRACE(i);
      const CAnimatedMenuInfo* entry = rules.GetMenu(i);
      EXPECT_EQ(entry->GetMenuId(), c.expected[i].menuId);
      EXPECT_EQ(entry->GetMenuFont(), c.expected[i].font);
      EXPECT_STREQ(ClassNameOf(entry->GetDefinition()), c.expected[i].definitionClass);
      EXPECT_FALSE(entry->IsOpen());
      // Entries beyond the old count were added by the repair and have no earlier definition to
      // compare with.
      if (i < static_cast<int>(before.size())) {
        // A replaced definition may reuse the old one's storage: only kept ones are compared.
        const bool replaced = std::find(c.replaced.begin(), c.replaced.end(), i) != c.replaced.end();
        if (!replaced) {
          EXPECT_EQ(entry->GetDefinition(), before[i]);
        }
      }
    }

    // A second run changes nothing.
    const std::string text = ObjectToText(&rules);
    // Equal text alone would not notice a definition replaced by an equal new one, so the pointers
    // are compared as well.
    std::vector<const CPersistentObject*> repaired;
    for (int i = 0; i < rules.GetMenuCount(); ++i) {
      repaired.push_back(rules.GetMenu(i)->GetDefinition());
    }
    rules.EnsureMenuDefinitions();
    EXPECT_EQ(ObjectToText(&rules), text);
    for (int i = 0; i < rules.GetMenuCount(); ++i) {
      EXPECT_EQ(rules.GetMenu(i)->GetDefinition(), repaired[i]);
    }
  }
}

TEST_F(MenuDefinitionRegistryTest, AnEntryReplacedWhileOpenKeepsItsOpenMark)
{
  COrvaneCustomRules rules;
  rules.ResetProperties();
  rules.GetMenu(2)->SetOpen(true);
  // Puts a main menu definition where row 2 wants COrvaneBriefingMenu, which forces a replacement.
  // The open mark belongs to the entry and must survive it.
  rules.GetMenu(2)->SetDefinition(new COrvaneMainMenu());
  rules.EnsureMenuDefinitions();
  EXPECT_TRUE(rules.GetMenu(2)->IsOpen());
  EXPECT_STREQ(ClassNameOf(rules.GetMenu(2)->GetDefinition()), "COrvaneBriefingMenu");
}

TEST_F(MenuDefinitionRegistryTest, TheDefinitionDrivesEveryDecorationWrittenUnderEitherName)
{
  // Older data names the array and its items "Animation"; an empty item is skipped.
  COrvaneMainMenu menu;
  ObjectFromText(&menu, "COrvaneMainMenu\n{\n\tAnimation=Array\n\t{\n\t\tItem Count=3\n"
                        "\t\tAnimation=CCountingNernie\n\t\t{\n\t\t}\n\t\tNernie=\n"
                        "\t\tNernie=CCountingNernie\n\t\t{\n\t\t}\n\t}\n\tMenu Pos=10,20\n}\n");
  ASSERT_EQ(menu.GetNernieCount(), 3);
  // The empty item keeps its slot as null, so the count stays 3 and later items keep their
  // indexes.
  EXPECT_EQ(menu.GetNernie(1), nullptr);
  EXPECT_EQ(menu.GetMenuPos().y, 20);

  // Slot 1 is null through all these calls, so each of them has to pass over it to reach the
  // decoration in slot 2.
  menu.OnMenuOpen(nullptr);
  menu.UpdateNernies(0.5f);
  menu.UpdateNernies(0.25f);
  menu.DrawNernies(nullptr);
  menu.OnMenuClose(nullptr);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    auto* nernie = dynamic_cast<CCountingNernie*>(menu.GetNernie(i));
    ASSERT_NE(nernie, nullptr);
    EXPECT_EQ(nernie->resets, 1);
    // 0.5 + 0.25 is exact in binary, so plain equality is enough.
    EXPECT_EQ(nernie->updatedSeconds, 0.75f);
    EXPECT_EQ(nernie->draws, 1);
    EXPECT_EQ(nernie->releases, 1);
  }
  // Written back under the current names.
  const std::string text = ObjectToText(&menu);
  EXPECT_EQ(text.find("Animation"), std::string::npos) << text;
  EXPECT_NE(text.find("Nernie=CCountingNernie"), std::string::npos) << text;
}

TEST_F(MenuDefinitionRegistryTest, ADefinitionWithoutDecorationsDoesNothing)
{
  COrvaneMenuDefinition definition;
  definition.ResetProperties();
  EXPECT_EQ(definition.GetNernieCount(), 0);
  definition.OnMenuOpen(nullptr);
  definition.UpdateNernies(1.0f);
  definition.DrawNernies(nullptr);
  definition.OnMenuClose(nullptr);
  EXPECT_EQ(definition.GetNernieCount(), 0);
}

TEST_F(MenuDefinitionRegistryTest, AnOlderClassButtonSpacingKeyLoadsInAnyCase)
{
  struct SLegacyCase {
    const char* line;
    int spacing;
  };
  // The old key matches in any letter case. In its value, leading spaces are skipped and reading
  // stops at the first character that is not part of the number, so "  -7px" gives -7 and "abc"
  // gives 0.
  const SLegacyCase cases[] = {
      {"ClassButton Y Spacing=12", 12},
      {"classbutton y spacing=  -7px", -7},
      {"CLASSBUTTON Y SPACING=abc", 0},
      {"Class Button Spacing=40", 40},
  };
  for (const SLegacyCase& c : cases) {
    SCOPED_TRACE(c.line);
    COrvaneTeamSelectionMenu menu;
    ObjectFromText(&menu, std::string("COrvaneTeamSelectionMenu\n{\n\t") + c.line + "\n}\n");
    EXPECT_EQ(menu.GetClassButtonSpacing(), c.spacing);
    // Whichever key was read, only the current one is written back.
    const std::string text = ObjectToText(&menu);
    const std::string written = "\tClass Button Spacing=" + std::to_string(c.spacing) + "\r\n";
    EXPECT_NE(text.find(written), std::string::npos) << text;
    EXPECT_EQ(text.find("ClassButton Y Spacing"), std::string::npos);
  }
}

// Each exit check runs its statement in a child process, so the test itself goes on, and the font
// table emptied in the last check stays filled here.
TEST_F(MenuDefinitionRegistryTest, AFontOrSoundNameTheTablesLackEndsTheProgram)
{
  for (const char* line : {"YesButton Font=No Such Font", "NoButton Press Sound=No Such Sound.wav"}) {
    SCOPED_TRACE(line);
    const std::string text = "COrvaneConfirmDialogMenu\n{\n\t" + std::string(line) + "\n}\n";
    // The empty pattern accepts whatever the child prints; only the exit code of 255 is checked.
    EXPECT_EXIT(
        {
          COrvaneConfirmDialogMenu menu;
          ObjectFromText(&menu, text);
        },
        testing::ExitedWithCode(255), "");
  }
  // Without a "Small Blue" font a button cannot take its default.
  EXPECT_EXIT(
      {
        GetFontTable().SetEntries(nullptr, 0);
        COrvaneConfirmDialogMenu menu;
        menu.ResetProperties();
      },
      testing::ExitedWithCode(255), "");
}

} // namespace
