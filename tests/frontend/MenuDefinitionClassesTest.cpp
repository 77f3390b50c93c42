// Every screen definition class as one table: registration, the row of the
// menu class table that names it, how many properties it declares and how
// many of them lay the interface out again when changed; round trips of the
// text and binary forms; and the whole default custom rules, thirteen
// definitions included, against a kept text.

#include "kit/TestPaths.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/rules/KitInterfaceFonts.h"
#include "kit/rules/LayoutCountingWindow.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/orvane/OrvaneConfirmDialogMenu.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "rules/orvane/MenuClassTable.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// One expected row of the registration test. Adding or removing a property of a screen class means
// changing its row here, or the counts and the version derived from them no longer match.
struct SDefinitionClassRow {
  const char* className;
  // Also the row's index into MenuClassTable(), which the test checks to hold the same id at that
  // position.
  int menuId;
  unsigned properties; // the inherited decorations included
  int live;            // properties whose change refreshes the layout
};

// Ids run from 0 to 12 without gaps, in the order of the menu class table.
const SDefinitionClassRow kDefinitionClasses[] = {
    {"COrvaneMainMenu", 0, 4, 3},
    {"COrvaneTeamSelectionMenu", 1, 92, 43},
    {"COrvaneBriefingMenu", 2, 46, 20},
    {"COrvaneObjectivesDisplay", 3, 4, 2},
    {"COrvaneEndGameDisplay", 4, 29, 10},
    {"COrvaneDebriefingMenu", 5, 26, 10},
    {"COrvaneSaveGameMenu", 6, 27, 13},
    {"COrvaneLoadGameMenu", 7, 28, 14},
    {"COrvaneConfigControlMenu", 8, 39, 24},
    {"COrvaneConfirmDialogMenu", 9, 20, 7},
    {"COrvaneChooseNetGameMenu", 10, 42, 17},
    {"COrvaneNetLobbyMenu", 11, 29, 16},
    {"COrvaneCreditsMenu", 12, 3, 2},
};

// The cast gives null for a property of another kind or with another argument type, so only an
// exact match on Arg goes on to be asked whether a setter was given.
template <class Arg> bool HasSetterOfKind(const CProperty* property)
{
  const auto* kind = dynamic_cast<const TSetterProperty<Arg>*>(property);
  return kind != nullptr && kind->HasSetter();
}

// Tries the four argument types a refreshing setter may take here. A setter taking a fifth type
// would go uncounted until it is added to this list.
bool IsLive(const CProperty* property)
{
  return HasSetterOfKind<SIntPair>(property) || HasSetterOfKind<const char*>(property) ||
         HasSetterOfKind<int32_t>(property) || HasSetterOfKind<uint8_t>(property);
}

// Binary mode keeps the "\r\n" line ends as they are stored, so the comparison is byte for byte. A
// file that cannot be opened gives an empty string, which then fails the comparison.
std::string ReadFileText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenuDefinitionClassesTest : public testing::Test
{
protected:
  // Must stand before any definition is reset: button defaults look up the "Small Blue" font, and
  // its absence ends the program.
  CKitInterfaceFonts m_fonts;
};

TEST_F(MenuDefinitionClassesTest, EveryDefinitionClassIsRegisteredAsItsTableSays)
{
  const CClassInfo* base = CClassRegistry::Get().FindClass("COrvaneMenuDefinition");
  ASSERT_NE(base, nullptr);
  EXPECT_FALSE(base->IsAbstract());
  // The schema signature: version 1.0, 47 for each own property, 51 times the base's.
  const float baseSignature = 1.0f + 47.0f;
  EXPECT_EQ(base->GetVersion(), baseSignature);
  EXPECT_EQ(base->GetBase(), nullptr);
  EXPECT_EQ(GetMenuDefinitionBaseClass(), base);
  for (const SDefinitionClassRow& row : kDefinitionClasses) {
    SCOPED_TRACE(row.className);
    const CClassInfo* info = CClassRegistry::Get().FindClass(row.className);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetBase(), base);
    EXPECT_FALSE(info->IsAbstract());
    // Looks the class up by id, while the next check indexes the table directly; together they
    // hold the table to id order.
    EXPECT_EQ(GetMenuDefinitionClass(row.menuId), info);
    EXPECT_EQ(MenuClassTable()[row.menuId].menuId, row.menuId);
    // The version below is computed from this count, so a mismatch stops here instead of failing
    // twice.
    ASSERT_EQ(info->GetPropertyCount(), row.properties);
    // One property is the base's, so it is taken off the own ones. COrvaneMainMenu with 4
    // properties gives 1 + 47 * 3 + 51 * 48 = 2590.
    EXPECT_EQ(info->GetVersion(), static_cast<float>(1.0 + 47.0 * (row.properties - 1) + 51.0 * baseSignature));
    // The inherited property comes first, ahead of the class's own.
    EXPECT_STREQ(info->GetProperty(0)->GetGroup(), "Nernies");
    EXPECT_STREQ(info->GetProperty(0)->GetName(), "Nernie");
    int live = 0;
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
      live += IsLive(info->GetProperty(i)) ? 1 : 0;
    }
    EXPECT_EQ(live, row.live);

    // The caller owns what Create returns, hence the smart pointers here and for both copies.
    std::unique_ptr<CPersistentObject> definition(info->Create());
    definition->ResetProperties();
    const std::string text = ObjectToText(definition.get());
    // The copy is not reset here, so its values come from the read alone. Comparing the rewritten
    // text covers every property without naming one.
    std::unique_ptr<CPersistentObject> textCopy(info->Create());
    ObjectFromText(textCopy.get(), text);
    EXPECT_EQ(ObjectToText(textCopy.get()), text);
    const std::string binary = ObjectToBinary(definition.get());
    std::unique_ptr<CPersistentObject> binaryCopy(info->Create());
    ASSERT_TRUE(ObjectFromBinary(binaryCopy.get(), binary));
    EXPECT_EQ(ObjectToBinary(binaryCopy.get()), binary);
  }
}

TEST_F(MenuDefinitionClassesTest, TheDefaultCustomRulesWriteTheKeptText)
{
  COrvaneCustomRules rules;
  rules.ResetProperties();
  const std::string text = ObjectToText(&rules);
  // Unit floats are written as "%g".
  EXPECT_NE(text.find("\tTextDisplay Text Speed=30\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tMovieDisplay Delay=1\r\n"), std::string::npos);

  const std::string path = std::string(TAVREL_FIXTURES_DIR) + "/frontend/DefaultCustomRules.txt";
  const char* update = std::getenv("TAVREL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    // Rewrites the kept text and then skips, so an updating run is not reported as a comparison
    // that passed.
    std::ofstream(path, std::ios::binary) << text;
    GTEST_SKIP() << "rewrote " << path;
  }
  EXPECT_EQ(text, ReadFileText(path)) << "TAVREL_UPDATE_GOLDEN=1 rewrites " << path;
}

TEST_F(MenuDefinitionClassesTest, WithoutAGameALiveValueOnlyStores)
{
  COrvaneMainMenu source;
  ObjectFromText(&source, "COrvaneMainMenu\n{\n\tMenu Pos=30,40\n\tButtonText Pos=5,6\n\tButton Spacing=9\n}\n");
  COrvaneMainMenu menu;
  // Starts from the defaults, so the copy has values to overwrite.
  menu.ResetProperties();
  menu.CopyPropertiesFrom(source);
  EXPECT_EQ(menu.GetMenuPos().x, 30);
  EXPECT_EQ(menu.GetButtonTextPos().y, 6);
  EXPECT_EQ(menu.GetButtonSpacing(), 9u);

  COrvaneBriefingMenu briefing;
  // Gives two properties only. The caption and the height must come from the text, while the
  // window width of 50 and the whole replay button are not named in it and show the defaults.
  ObjectFromText(&briefing, "COrvaneBriefingMenu\n{\n\tExitButton Text=Leave\n\tTextDisplay Size=0,200\n}\n");
  EXPECT_EQ(std::string(briefing.GetExitButton().text.GetText()), "Leave");
  EXPECT_EQ(briefing.GetTextDisplaySize().y, 200);
  EXPECT_EQ(briefing.GetTextDisplayWindowSize().x, 50);
  EXPECT_STREQ(briefing.GetReplayButton().text.GetText(), "Replay");
  EXPECT_EQ(briefing.GetReplayButton().font, CKitInterfaceFonts::kSmallBlue);
  EXPECT_EQ(briefing.GetReplayButton().pressSound, 0);
}

TEST_F(MenuDefinitionClassesTest, AConfirmDialogReadWithItsTextPlaceOnlyKeepsItsButtonDefaults)
{
  COrvaneConfirmDialogMenu dialog;
  // This text ends its lines with "\r\n" where the test above uses "\n"; the reader takes both.
  ObjectFromText(&dialog, "COrvaneConfirmDialogMenu\r\n{\r\n\tTextCenter Pos=320,200\r\n}\r\n");
  EXPECT_EQ(dialog.GetTextCenterPos().y, 200);
  // Holds the button by reference, which is valid because the dialog outlives the cases.
  struct SButtonCase {
    const SMenuButton& button;
    const char* caption;
  };
  const SButtonCase cases[] = {
      {dialog.GetYesButton(), "Yes"}, {dialog.GetNoButton(), "No"}, {dialog.GetOkButton(), "Ok"}};
  for (const SButtonCase& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_STREQ(c.button.text.GetText(), c.caption);
    EXPECT_EQ(c.button.font, CKitInterfaceFonts::kSmallBlue);
    EXPECT_EQ(c.button.pressSound, 0);
    EXPECT_EQ(c.button.hoverSound, 0);
    EXPECT_EQ(c.button.pos.x, 0);
    EXPECT_EQ(c.button.pos.y, 0);
  }
}

} // namespace
