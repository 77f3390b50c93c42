/*
 * Loads rules objects from small text files and checks their defaults, the lookup of custom rules
 * by class, the exit on an abstract class and the loading of a list. Two empty persistent classes
 * are defined here so that the texts can name them as custom rules. The texts for COrvaneRules go
 * through the fixture's Read, which writes the file, loads it and returns the object only if it
 * has the requested type. The check of the property flags needs no file, as it compares the class
 * descriptions of the engine's rules and the game's.
 */
#include "missions/OrvaneRules.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "kit/core/FileTestSupport.h"
#include "rules/CustomRules.h"
#include "rules/CustomRulesList.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Two unrelated records of the game's kind, to ask for one while the rules
// hold the other.
class CTestCustomRules : public CCustomRules
{
  DECLARE_PERSISTENT(CTestCustomRules)
};
class COtherCustomRules : public CCustomRules
{
  DECLARE_PERSISTENT(COtherCustomRules)
};
} // namespace

// Neither class declares properties of its own, so an empty block is a complete record.
IMPLEMENT_PERSISTENT(CTestCustomRules, 1.0f, CCustomRules)
void CTestCustomRules::DeclareProperties(CPropertyBuilder<CTestCustomRules>&) {}
IMPLEMENT_PERSISTENT(COtherCustomRules, 1.0f, CCustomRules)
void COtherCustomRules::DeclareProperties(CPropertyBuilder<COtherCustomRules>&) {}

namespace
{
class OrvaneRulesTest : public CFileTest
{
protected:
  template <class T> static std::unique_ptr<T> Read(const std::string& text)
  {
    WriteFile("Rules.txt", text);
    CPersistentObject* object = LoadObjectFile("Rules.txt", kOpenRead, false);
    auto* typed = dynamic_cast<T*>(object);
    // An object of another type is deleted here, because the returned pointer would be null and
    // nobody would own it. The caller sees null both for a failed load and for a wrong type.
    if (typed == nullptr) {
      delete object;
    }
    return std::unique_ptr<T>(typed);
  }
};

TEST_F(OrvaneRulesTest, AnEmptyBodyGivesTheDefaults)
{
  const std::unique_ptr<COrvaneRules> rules = Read<COrvaneRules>("COrvaneRules\n{\n}\n");
  ASSERT_NE(rules, nullptr);
  EXPECT_STREQ(rules->GetFirstMapName(), "Mission1 MainMap");
  EXPECT_STREQ(rules->GetFirstMapSpawnPoint(), "");
  EXPECT_EQ(rules->GetCameraBoundWidth(), 142.0f);
  EXPECT_EQ(rules->GetCameraBoundHeight(), 106.0f);
  EXPECT_EQ(rules->GetStartupSong(), 0);
  EXPECT_EQ(rules->GetWindowFont(), 0);
  EXPECT_EQ(rules->GetFirstMapIndex(), 0);
  EXPECT_EQ(rules->GetDefaultPlayerModel(), 0);
  // Optional objects that the text does not mention are null. The banter further down is returned
  // by reference instead, so its default is an empty list.
  EXPECT_EQ(rules->GetPlayersInitialInventory(), nullptr);
  EXPECT_EQ(rules->GetCustomRules(CCustomRules::GetStaticClassInfo()), nullptr);
  EXPECT_EQ(rules->GetFirstHitAction(), nullptr);
  EXPECT_EQ(rules->GetBanter().GetScreenPlayCount(), 0u);
}

TEST_F(OrvaneRulesTest, CustomRulesAnswerOnlyForTheirClassOrItsBases)
{
  const std::unique_ptr<COrvaneRules> rules =
      Read<COrvaneRules>("COrvaneRules\n{\n\tCustom Rules=CTestCustomRules\n\t{\n\t}\n}\n");
  ASSERT_NE(rules, nullptr);
  CCustomRules* record = rules->GetCustomRules(CTestCustomRules::GetStaticClassInfo());
  ASSERT_NE(record, nullptr);
  // Asking for a base class must give the very same record, while a sibling class or a null class
  // gives nothing.
  EXPECT_EQ(rules->GetCustomRules(CCustomRules::GetStaticClassInfo()), record);
  EXPECT_EQ(rules->GetCustomRules(COtherCustomRules::GetStaticClassInfo()), nullptr);
  EXPECT_EQ(rules->GetCustomRules(nullptr), nullptr);
}

TEST_F(OrvaneRulesTest, TheAbstractBaseAsCustomRulesEndsTheProgram)
{
  // The load runs in a child process, so its exit does not end the test run. The empty pattern
  // accepts any error output; only the exit code 255 is checked.
  EXPECT_EXIT(Read<COrvaneRules>("COrvaneRules\n{\n\tCustom Rules=CCustomRules\n\t{\n\t}\n}\n"),
              ::testing::ExitedWithCode(255), "");
}

TEST(OrvaneRulesClassTest, TheGameHidesTheEnginesStartingMapAndModel)
{
  CClassInfo* engine = CRules::GetStaticClassInfo();
  CClassInfo* game = COrvaneRules::GetStaticClassInfo();
  for (std::uint32_t i = 0; i < engine->GetPropertyCount(); ++i) {
    const char* name = engine->GetProperty(i)->GetName();
    const bool hidden = std::string(name) == "First Map Name" || std::string(name) == "First Map Spawn Point" ||
                        std::string(name) == "Default Player Model";
    SCOPED_TRACE(name);
    EXPECT_EQ(engine->GetProperty(i)->GetFlags(), 1u);
    // The game's class is searched by name, since a position in the engine's list need not hold in
    // the derived one. The three hidden properties must have flags 0 there, while the engine's own
    // class keeps 1 for them.
    EXPECT_EQ(game->FindProperty(name)->GetFlags(), hidden ? 0u : 1u);
  }
  const char* own[] = {"First Map", "Banter", "First Hit Action"};
  for (const char* name : own) {
    ASSERT_NE(game->FindProperty(name), nullptr) << name;
    EXPECT_EQ(game->FindProperty(name)->GetFlags(), 1u) << name;
  }
  // Pins the number of engine properties, so a new one makes this test fail until someone decides
  // whether the game shows it. It also rules out that the loop passed over an empty list.
  EXPECT_EQ(engine->GetPropertyCount(), 9u);
}

TEST_F(OrvaneRulesTest, ACustomRulesListLoads)
{
  // The item count matches the two records that follow. They must keep their order in the file,
  // and index 2, one past the end, must give null.
  WriteFile("List.txt", "CCustomRulesList\n{\n\tCustom Rules List=Array\n\t{\n\t\tItem Count=2\n"
                        "\t\tCustom Rules=CTestCustomRules\n\t\t{\n\t\t}\n"
                        "\t\tCustom Rules=COtherCustomRules\n\t\t{\n\t\t}\n\t}\n}\n");
  std::unique_ptr<CPersistentObject> object(LoadObjectFile("List.txt", kOpenRead, false));
  auto* list = dynamic_cast<CCustomRulesList*>(object.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_NE(dynamic_cast<CTestCustomRules*>(list->GetCustomRules(0)), nullptr);
  EXPECT_NE(dynamic_cast<COtherCustomRules*>(list->GetCustomRules(1)), nullptr);
  EXPECT_EQ(list->GetCustomRules(2), nullptr);
}
} // namespace
