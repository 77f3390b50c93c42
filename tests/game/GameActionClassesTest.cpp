// The registered form of the game's own action classes, its effect
// behaviours and its quellor backgrounds: name, base, version
// (through the schema signature), abstract flag, legacy names, and their own
// properties in order with their defaults. Maps, item definitions and saved
// games written by the content tools depend on every one of them.

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "kernel/TargetNameProperty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One property a class adds itself: the name it is registered under and the text its value should
// give right after a reset.
struct SGameProperty {
  const char* name;
  // The value text of a fresh object; null where the value names an entry
  // of a list the test leaves empty.
  const char* defaultText;
};

// What the registry should hold for one class. The test looks each row up by name, so the order of
// rows is free, but the order inside ownProperties is checked index by index.
struct SGameActionClass {
  const char* name;
  // The direct base only; its properties are counted through the registry and not repeated in the
  // row.
  const char* base;
  // The class's own version number, one term of the signature the test computes. GetVersion is
  // compared with that whole signature, not with this number.
  float version;
  // An abstract class gets no object, so the default texts in its row, such as "$Trigger" for
  // COrvaneTargetedAction, are not compared; its property names and count still are.
  bool isAbstract;
  // A second name that must lead to the same class, or null where the row has none to check.
  const char* legacyName;
  // Leaves out inherited properties. An empty list claims that the class adds none, since the
  // counts must match exactly.
  std::vector<SGameProperty> ownProperties;
};

// The table is built on the first call and kept until the program ends, so references into it stay
// valid between calls.
const std::vector<SGameActionClass>& GameActionClasses()
{
  static const std::vector<SGameActionClass> classes = {
      {"COrvaneAction", "CAction", 1.0f, true, nullptr, {}},
      {"COrvaneTargetedAction", "COrvaneAction", 1.0f, true, nullptr, {{"Target", "$Trigger"}}},
      {"CAddTemporaryProcessAIAction",
       "COrvaneAction",
       2.0f,
       false,
       nullptr,
       {{"Process", nullptr}, {"Who To Add From", ""}, {"Delay Between Adds", "0"}}},
      {"CDoOnAllInsideAction",
       "COrvaneAction",
       1.0f,
       true,
       nullptr,
       {{"Target Entity", "$Instigator"},
        {"Start Action", ""},
        {"Touching Action", ""},
        {"Done Action", ""},
        {"Who To Ignore", ""},
        {"Name Filter", ""},
        {"Who To Affect", nullptr}}},
      {"CDoOnAllTouchingPolygonAction", "CDoOnAllInsideAction", 1.0f, false, "CDoOnAllTouchingPolygon", {}},
      {"CDoOnAllWithinRadiusAction",
       "CDoOnAllInsideAction",
       1.0f,
       false,
       nullptr,
       {{"Radius", "0"}, {"Y To X Ratio", "0.712766"}}},
      {"CUnselectInventoryItemAction", "COrvaneAction", 1.0f, false, nullptr, {{"Item to Deselect", nullptr}}},
      {"CGiveOneInventoryItemAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Inventory Item Definition", nullptr}, {"Succeed Action", ""}, {"Fail Action", ""}}},
      {"CGiveInventoryItemDefinitionAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Inventory Item Definition", nullptr}, {"Count", "1"}}},
      {"CMakeVisibleAction",
       "COrvaneAction",
       2.0f,
       false,
       nullptr,
       {{"Who to modify", "$Instigator"}, {"Make Visible", "1"}}},
      {"CSendInvestigateHereMessageAction", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}}},
      {"CSendGotoHereMessageAction", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}}},
      {"CSendActivateAIMessage", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}}},
      {"CSendDeactivateAIMessage", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}}},
      {"CSendInvestigateTargetMessageAction", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}}},
      {"CExecuteActionOnTarget", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Trigger"}, {"Action", ""}}},
      {"CEndGameNow", "COrvaneAction", 1.0f, false, nullptr, {}},
      {"CRemoveInventoryItemAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Target", "$Instigator"}, {"Inventory Definition", nullptr}}},
      {"CRemoveInventoryAction", "COrvaneAction", 1.0f, false, nullptr, {{"Target", "$Instigator"}}},
      {"CCheckForItemAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who To Check", "$Instigator"}, {"Inventory Definition", nullptr}}},
      {"CSetCategoryAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who to Set", "$Instigator"}, {"Category to Set", ""}}},
      {"CClearCategoryAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who to Clear", "$Instigator"}, {"Category to Clear", ""}}},
      {"CCheckCategoryAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who to Check", "$Instigator"}, {"Category to Check", ""}}},
      {"CSetNextMissionAction", "COrvaneAction", 1.0f, false, nullptr, {{"Next Mission", nullptr}}},
      {"CEnhanceInventoryAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Time To Enhance", "60"}}},
      {"CAddCameraScriptAction", "COrvaneAction", 1.0f, false, nullptr, {{"Script", nullptr}}},
      {"CMakeSelectableAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Is Selectable", "1"}}},
      {"CAddProcessAIAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Process AI", ""}}},
      {"CDiscoverInventoryNextBriefingAction", "COrvaneAction", 1.0f, false, nullptr, {{"Item to Discover", nullptr}}},
      {"CUndiscoverInventoryNextBriefingAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"This is obsolete, do not use", nullptr}}},
      {"CCheckTouchingAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Target Polygon", ""}}},
      {"CCheckTeamTouchingAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {}},
      {"CForceStateChangeAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"State", nullptr}}},
      {"CChangeStateAction", "COrvaneAction", 1.0f, false, nullptr, {}},
      {"CDoRandomBanter", "COrvaneAction", 1.0f, false, nullptr, {{"Percent Chance", "100"}}},
      {"CIsDiscoveredAction", "COrvaneAction", 1.0f, false, nullptr, {{"Item to check", nullptr}}},
      {"CPauseGameAction", "COrvaneAction", 1.0f, false, nullptr, {}},
      {"COrvaneWarpEffectBehavior",
       "CRenderEffectBehavior",
       1.0f,
       false,
       nullptr,
       {{"Warp In", "1"},
        {"Fade In", "1"},
        {"Warp Time", "1"},
        {"Warp Effect", ""},
        {"Cur Warp Time", "0"},
        {"Delete When Finished", "0"},
        {"Who we are connected to", nullptr}}},
      {"COrvaneQuellorEffectBehavior",
       "COrvaneWarpEffectBehavior",
       1.0f,
       false,
       nullptr,
       {{"Warp Overlay Effect", ""}, {"Num Rotations", "1"}}},
      {"CQuellorBackground",
       "CListDefinitionItem",
       1.0f,
       false,
       nullptr,
       {{"Background Sequence", nullptr},
        {"Position", nullptr},
        {"Show Quellor Effect", "1"},
        {"Start Mission Sound", nullptr},
        {"Nernie", nullptr}}},
      {"CAddEffectToTeam", "COrvaneAction", 1.0f, false, nullptr, {{"Warp Sound", nullptr}, {"Warp Behavior", ""}}},
      {"CExecuteActionOnTeamAction", "COrvaneAction", 1.0f, false, nullptr, {{"Action", ""}}},
      {"CExecuteActionOnSelectedAction", "COrvaneAction", 1.0f, false, nullptr, {{"Action", ""}}},
      {"CQueryGenderAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Gender to Check", nullptr}}},
      {"CCheckForClassAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who To Check", "$Instigator"}, {"Class", nullptr}}},
      {"CPlayClassFailSoundAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who to Play", "$Instigator"}, {"Class", nullptr}}},
      {"CPlayGenericFailSoundAction", "COrvaneAction", 1.0f, false, nullptr, {{"Who to Play", "$Instigator"}}},
      {"CPlayItemInfoSoundAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Who to Play", "$Instigator"}, {"Item", nullptr}}},
      {"COrvaneSwitchMapActionBase", "CSwitchMapActionBase", 1.0f, true, nullptr, {}},
      {"COrvaneRelocateAction",
       "COrvaneSwitchMapActionBase",
       1.0f,
       false,
       nullptr,
       {{"Relative Position", "1"}, {"Make this map active", "1"}}},
      {"COrvaneRelocateTeamAction",
       "COrvaneSwitchMapActionBase",
       1.0f,
       false,
       nullptr,
       {{"Touching Poly", ""},
        {"Make this map active", "1"},
        {"Only on this map", "0"},
        {"Only Relocated Selected Members", "1"}}},
      {"COrvaneRelocateGroupAction",
       "COrvaneSwitchMapActionBase",
       1.0f,
       false,
       nullptr,
       {{"Group Name", ""}, {"Make this map active", "1"}}},
      {"COtherMapAction", "COrvaneAction", 1.0f, false, nullptr, {{"Action", ""}, {"Other Map Name", ""}}},
      {"CReplaceTeamAction",
       "COrvaneAction",
       1.0f,
       false,
       nullptr,
       {{"Team List", nullptr}, {"New Spawn Point Name", "Replace Spawn Point"}, {"Delete Old Team", "0"}}},
      {"CAddToTeamAction", "COrvaneAction", 1.0f, false, nullptr, {{"Who To Add", "$Instigator"}}},
      {"CRemoveFromTeamAction", "COrvaneAction", 1.0f, false, nullptr, {{"Who To Remove", "$Instigator"}}},
      {"CReplaceModelAction", "COrvaneTargetedAction", 1.0f, false, nullptr, {{"Replacement Model", nullptr}}},
  };
  return classes;
}

// Reads a property as text, the form in which the table states defaults. The result is a copy,
// because the buffer is gone once the call returns.
std::string ValueTextOf(CProperty& property, CPersistentObject& object)
{
  char text[kValueTextSize] = {};
  property.ValueToText(PropertyTarget(&object), text);
  return text;
}

// Compares each row with the registry: identity and base first, then count and signature, then
// names and defaults. A failed EXPECT lets the walk go on, while a failed ASSERT ends the test at
// that row and leaves the later ones unchecked; SCOPED_TRACE puts the class name into either
// message.
TEST(GameActionClassesTest, EveryClassIsRegisteredAsItsFilesExpect)
{
  for (const SGameActionClass& expected : GameActionClasses()) {
    SCOPED_TRACE(expected.name);
    CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetClassName(), expected.name);
    EXPECT_EQ(info->IsAbstract(), expected.isAbstract);
    const CClassInfo* base = info->GetBase();
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->GetClassName(), expected.base);
    if (expected.legacyName != nullptr) {
      // Both names must give the very same CClassInfo: CDoOnAllTouchingPolygon has to find the
      // entry of CDoOnAllTouchingPolygonAction.
      EXPECT_EQ(CClassRegistry::Get().FindClass(expected.legacyName), info);
    }
    // A class's own properties are numbered after the inherited ones. For CEnhanceInventoryAction
    // the base's "Target" is the last inherited index and "Time To Enhance" comes right behind it.
    // The count is an ASSERT because the loop below reads by these indices.
    const std::uint32_t inherited = base->GetPropertyCount();
    ASSERT_EQ(info->GetPropertyCount(), inherited + expected.ownProperties.size());
    // The registered version folds in the number of own properties and the base's signature, so
    // adding a property or raising a version also changes the classes derived from it. If CAction
    // has the signature V, COrvaneAction has 1 + 47*0 + 51*V, and COrvaneTargetedAction has 1 +
    // 47*1 + 51*(1 + 51*V) = 99 + 2601*V. Names, order and defaults do not enter the sum, so the
    // loop below has to compare them one by one.
    const double signature = expected.version + 47.0 * static_cast<double>(expected.ownProperties.size()) +
                             51.0 * static_cast<double>(base->GetVersion());
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
    // Asking the registry to create an abstract class ends the process, as the death test at the
    // end shows, so abstract rows go without an object. Otherwise the object lives for this one
    // row.
    std::unique_ptr<CPersistentObject> object(expected.isAbstract ? nullptr : info->Create());
    if (object) {
      // The defaults are put in through the properties before they are read, so the texts below do
      // not depend on what the constructor left in the fields.
      object->ResetProperties();
    }
    for (std::size_t i = 0; i < expected.ownProperties.size(); ++i) {
      CProperty* property = info->GetProperty(inherited + static_cast<std::uint32_t>(i));
      EXPECT_STREQ(property->GetName(), expected.ownProperties[i].name);
      // A null text skips only the value, as with "Process" of CAddTemporaryProcessAIAction; the
      // name has already been compared.
      if (object && expected.ownProperties[i].defaultText != nullptr) {
        EXPECT_EQ(ValueTextOf(*property, *object), expected.ownProperties[i].defaultText) << property->GetName();
      }
    }
  }
}

// Old files name the area's centre "Touching Polygon"; the team-touching
// question shows its inherited target as "Touching Poly" and nothing else.
TEST(GameActionClassesTest, RenamedAndLegacyPropertiesReadUnderTheirFileNames)
{
  CClassInfo* area = CClassRegistry::Get().FindClass("CDoOnAllWithinRadiusAction");
  // Both lookups must end at one property, which makes the old name an alias and not a second
  // value. The property itself is inherited: CDoOnAllInsideAction adds it, and the radius class
  // only adds its own two.
  EXPECT_EQ(area->FindProperty("Touching Polygon"), area->FindProperty("Target Entity"));
  CClassInfo* team = CClassRegistry::Get().FindClass("CCheckTeamTouchingAction");
  // The table lists no own properties for CCheckTeamTouchingAction, so this can only be an
  // inherited one under another name. The cast checks that it is still a target name, not just
  // something with a matching label.
  CProperty* touching = team->FindProperty("Touching Poly");
  ASSERT_NE(touching, nullptr);
  EXPECT_NE(dynamic_cast<CTargetNameProperty*>(touching), nullptr);
  // The new name replaces the old one for this class; a file that says "Target" here finds no
  // property.
  EXPECT_EQ(team->FindProperty("Target"), nullptr);
  // The base keeps its own name.
  EXPECT_NE(CClassRegistry::Get().FindClass("COrvaneTargetedAction")->FindProperty("Target"), nullptr);
}

// The team and group moves choose their own members: their copy of the
// inherited "Who To Switch" is hidden, the single-part move keeps it.
TEST(GameActionClassesTest, OnlyTheSinglePartMoveShowsWhoToSwitch)
{
  // The abstract base stands among the cases to show that hiding happens in the team and group
  // classes alone and does not reach back to the class they derive from.
  const struct {
    const char* name;
    bool shows;
  } cases[] = {{"COrvaneRelocateAction", true},
               {"COrvaneRelocateTeamAction", false},
               {"COrvaneRelocateGroupAction", false},
               {"COrvaneSwitchMapActionBase", true}};
  for (const auto& c : cases) {
    const CClassInfo* info = CClassRegistry::Get().FindClass(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    const CProperty* who = info->FindProperty("Who To Switch");
    // A hidden property is still registered and can be found by name. Removing it instead would
    // fail here and would also shift the indices and the signature checked above.
    ASSERT_NE(who, nullptr) << c.name;
    // Flags of zero are what hidden means here; any flag at all counts as shown.
    EXPECT_EQ(who->GetFlags() != 0, c.shows) << c.name;
  }
}

// The call runs in a child process, so its exit does not take the other tests along. The child
// must leave by a normal exit with code 255; a crash or a signal would not match. GoogleTest runs
// suites whose names end in DeathTest before the others.
TEST(GameActionClassesDeathTest, ReadingTheAbstractBaseByNameIsFatal)
{
  EXPECT_EXIT(CClassRegistry::Get().CreateObject("COrvaneAction"), ::testing::ExitedWithCode(255), "");
}
} // namespace
