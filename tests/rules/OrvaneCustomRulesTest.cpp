// The game's custom rules: the defaults of a reset record, reading a block
// over them, the order and keys of the text form, the footstep factors of
// the move states and the list of open interface windows.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/rules/KitInterfaceFonts.h"
#include "kit/rules/LayoutCountingWindow.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class OrvaneCustomRulesTest : public testing::Test
{
protected:
  // Resets the record explicitly, since the tests that use it compare against the defaults that
  // ResetProperties sets, not against whatever the constructor leaves.
  static std::unique_ptr<COrvaneCustomRules> MakeResetRules()
  {
    auto rules = std::make_unique<COrvaneCustomRules>();
    rules->ResetProperties();
    return rules;
  }

  // The text of every property of the record, by its full name.
  static std::map<std::string, std::string> PropertyTexts(COrvaneCustomRules& rules)
  {
    std::map<std::string, std::string> texts;
    const CClassInfo* info = rules.GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
      CProperty* property = info->GetProperty(i);
      // Zeroed for each property, so one that writes no text gives an empty string and not the
      // text of the property before it.
      char buffer[kValueTextSize] = {};
      property->ValueToText(PropertyTarget(&rules), buffer);
      const char* group = property->GetGroup();
      // The group keeps equal short names apart in the map: "Info Bar" and "Info Bar Popup Time"
      // give "Info Bar/Info Bar Popup Time", while a property without a group, such as "Screen
      // Size", keeps its bare name.
      const std::string prefix = group != nullptr && group[0] != '\0' ? std::string(group) + "/" : "";
      texts[prefix + property->GetName()] = buffer;
    }
    return texts;
  }

  // The keys of the record's own block, in the order the text form writes them.
  static std::vector<std::string> TopLevelKeys(const std::string& text)
  {
    std::vector<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // Exactly one leading tab marks the record's own lines; nested blocks are indented deeper
      // and are skipped. For "\tScreen Size=640,480" the equals sign is at 12, so substr(1, 11)
      // gives "Screen Size". A carriage return left by getline sits after the value and never
      // reaches the key.
      if (line.size() > 1 && line[0] == '\t' && line[1] != '\t' && line.find('=') != std::string::npos) {
        keys.push_back(line.substr(1, line.find('=') - 1));
      }
    }
    return keys;
  }

  // Built before the test body and destroyed after its local records; the default check compares
  // the menu fonts with its kCourier.
  CKitInterfaceFonts m_fonts;
};

TEST_F(OrvaneCustomRulesTest, AResetRecordHoldsTheDefaultLayoutAndThirteenScreenEntries)
{
  auto rules = MakeResetRules();
  const std::map<std::string, std::string> expected = {
      {"Screen Size", "640,480"},
      {"Info Bar/Info Info Text Size", "50,50"},
      {"Dialog/Dialog Text Width", "50"},
      {"Info Bar/Info Bar Popup Time", "0.25"},
      {"Crouch Noise Modifier", "0.5"},
      {"Walk Noise Modifier", "1"},
      {"Run Noise Modifier", "2"},
      {"Buttons/CancelOrdersButton Text", "CancelOrders"},
      {"Buttons/CancelOrdersButton Font", "Small Blue"},
  };
  const std::map<std::string, std::string> texts = PropertyTexts(*rules);
  ASSERT_EQ(texts.size(), 67u);
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    const auto special = expected.find(name);
    // The order of the branches matters: "Buttons/CancelOrdersButton Font" contains "Font" but
    // defaults to "Small Blue", so the listed exceptions have to be looked up before the general
    // font rule.
    if (special != expected.end()) {
      EXPECT_EQ(text, special->second);
    } else if (name.find("Font") != std::string::npos) {
      EXPECT_EQ(text, "Courier");
    } else if (name != "Menu/Menu" && name.find("Sound") == std::string::npos) {
      // Positions and sizes print as "0,0", single numbers as "0". The menu and the sounds pass
      // through without a check of their text.
      EXPECT_TRUE(text == "0,0" || text == "0") << text;
    }
  }
  ASSERT_EQ(rules->GetMenuCount(), 13);
  // Each entry's id equals its index, so the valid ids run from 0 to 12.
  for (int i = 0; i < 13; ++i) {
    ASSERT_NE(rules->GetMenu(i), nullptr);
    EXPECT_EQ(rules->GetMenu(i)->GetMenuId(), i);
    EXPECT_EQ(rules->GetMenu(i)->GetMenuFont(), CKitInterfaceFonts::kCourier);
    EXPECT_FALSE(rules->GetMenu(i)->IsOpen());
  }
  EXPECT_EQ(rules->GetInterfaceWindowCount(), 0);
}

TEST_F(OrvaneCustomRulesTest, ABlockSettingOnlyTheScreenSizeKeepsEveryOtherDefault)
{
  // ResetProperties is deliberately not called here: reading the block must itself supply the
  // defaults for the keys it leaves out.
  COrvaneCustomRules read;
  ObjectFromText(&read, "COrvaneCustomRules\r\n{\r\n\tScreen Size=800,600\r\n}\r\n");
  EXPECT_EQ(read.GetScreenSize().x, 800);
  EXPECT_EQ(read.GetScreenSize().y, 600);

  auto defaults = MakeResetRules();
  // Starting from the full default map and changing one entry makes the comparison fail if reading
  // disturbs any other property.
  std::map<std::string, std::string> expected = PropertyTexts(*defaults);
  expected["Screen Size"] = "800,600";
  EXPECT_EQ(PropertyTexts(read), expected);
  EXPECT_EQ(read.GetMenuCount(), 13);
}

TEST_F(OrvaneCustomRulesTest, TheTextFormWritesEveryPropertyUnderItsShortKeyInRegistrationOrder)
{
  auto rules = MakeResetRules();
  const std::string text = ObjectToText(rules.get());
  const std::vector<std::string> keys = TopLevelKeys(text);
  // The same number as the properties of the record, so each one yields a single line at the top
  // level.
  ASSERT_EQ(keys.size(), 67u) << text;
  EXPECT_EQ(keys.front(), "Screen Pos");
  EXPECT_EQ(keys[8], "Menu");
  EXPECT_EQ(keys[12], "Info Pos");
  EXPECT_EQ(keys.back(), "Dialog Font");
  // Groups stay out of the text form: "Info Bar/Info Bar Popup Time" is written as "Info Bar Popup
  // Time".
  for (const std::string& key : keys) {
    EXPECT_EQ(key.find('/'), std::string::npos) << key;
  }

  // Read back, the record writes the same text again.
  COrvaneCustomRules copy;
  ObjectFromText(&copy, text);
  EXPECT_EQ(ObjectToText(&copy), text);
  const std::string binary = ObjectToBinary(rules.get());
  COrvaneCustomRules binaryCopy;
  ASSERT_TRUE(ObjectFromBinary(&binaryCopy, binary));
  EXPECT_EQ(ObjectToBinary(&binaryCopy), binary);
}

TEST_F(OrvaneCustomRulesTest, EachMoveStateHasItsFootstepFactor)
{
  struct SMoveStateCase {
    int moveState;
    float defaultFactor;
    float readFactor;
  };
  // States 0 and 1 take the crouch and walk factors, and 2 and 3 share the run factor. Anything
  // outside that range, here 4 and -1, gives 0. The factors are exact in binary, so plain equality
  // works on the floats.
  const SMoveStateCase cases[] = {
      {0, 0.5f, 0.25f}, {1, 1.0f, 1.5f}, {2, 2.0f, 3.0f}, {3, 2.0f, 3.0f}, {4, 0.0f, 0.0f}, {-1, 0.0f, 0.0f},
  };
  auto defaults = MakeResetRules();
  COrvaneCustomRules read;
  // The three values differ from each other and from the defaults, so a factor that was swapped or
  // not read would show.
  ObjectFromText(&read, "COrvaneCustomRules\n{\n\tCrouch Noise Modifier=0.25\n\tWalk Noise Modifier=1.5\n"
                        "\tRun Noise Modifier=3\n}\n");
  for (const SMoveStateCase& c : cases) {
    SCOPED_TRACE(c.moveState);
    EXPECT_EQ(defaults->GetMoveNoiseModifier(c.moveState), c.defaultFactor);
    EXPECT_EQ(read.GetMoveNoiseModifier(c.moveState), c.readFactor);
  }
}

TEST_F(OrvaneCustomRulesTest, TheOpenWindowListKeepsTheOpeningOrderAndMarksTheEntries)
{
  COrvaneCustomRules rules;
  EXPECT_EQ(rules.GetInterfaceWindowCount(), 0);
  EXPECT_EQ(rules.GetNewestInterfaceWindow(), nullptr);
  // A reset record holds entries 0 to 12, so the ids looked up below all exist.
  rules.ResetProperties();

  CLayoutCountingWindow mainMenu;
  CLayoutCountingWindow credits;
  CLayoutCountingWindow stranger;
  // The windows are locals of the test, so the list must hold plain pointers and leave their
  // deletion to the owner. The second argument is the id of the menu entry to mark as open.
  rules.AddInterfaceWindow(&mainMenu, 0);
  rules.AddInterfaceWindow(&credits, 12);
  EXPECT_TRUE(rules.FindMenuEntry(0)->IsOpen());
  EXPECT_TRUE(rules.FindMenuEntry(12)->IsOpen());
  EXPECT_FALSE(rules.FindMenuEntry(9)->IsOpen());
  EXPECT_EQ(rules.GetNewestInterfaceWindow(), &credits);

  // A window that never opened leaves the list as it is.
  rules.RemoveInterfaceWindow(&stranger, -1);
  EXPECT_EQ(rules.GetInterfaceWindowCount(), 2);

  // Removing the newest window makes the one opened before it the newest again.
  rules.RemoveInterfaceWindow(&credits, 12);
  EXPECT_FALSE(rules.FindMenuEntry(12)->IsOpen());
  EXPECT_EQ(rules.GetNewestInterfaceWindow(), &mainMenu);
  rules.RemoveInterfaceWindow(&mainMenu, 0);
  EXPECT_EQ(rules.GetInterfaceWindowCount(), 0);
  EXPECT_FALSE(rules.FindMenuEntry(0)->IsOpen());
}

TEST_F(OrvaneCustomRulesTest, ALiveLayoutValueCopiedInRefreshesOnlyTheNewestWindow)
{
  auto rules = MakeResetRules();
  CLayoutCountingWindow older;
  CLayoutCountingWindow newest;
  // The id -1 belongs to no menu entry, so the windows join the list without marking one.
  rules->AddInterfaceWindow(&older, -1);
  rules->AddInterfaceWindow(&newest, -1);

  // Five live values: each copied value refreshes the newest window once.
  COrvaneCustomRules source;
  // Keys left out take their defaults, so source differs from rules in these five values only,
  // which is where the expected count of 5 comes from.
  ObjectFromText(&source, "COrvaneCustomRules\n{\n\tPause Pos=1,2\n\tTimeWindow Pos=3,4\n\tTimeOffset Pos=5,6\n"
                          "\tCancelOrdersButton Pos=7,8\n\tCancelOrdersButton Text=Halt\n}\n");
  rules->CopyPropertiesFrom(source);
  EXPECT_EQ(newest.GetRefreshCount(), 5);
  EXPECT_EQ(older.GetRefreshCount(), 0);
  EXPECT_EQ(rules->GetPausePos().y, 2);
  EXPECT_EQ(rules->GetTimeOffsetPos().x, 5);
  const std::string text = ObjectToText(rules.get());
  EXPECT_NE(text.find("CancelOrdersButton Text=Halt"), std::string::npos);
}

} // namespace
