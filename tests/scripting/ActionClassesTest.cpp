// The registered form of the action classes: name, base, declared version
// (through the schema signature), legacy names and properties in order. The
// files of maps and saved games depend on every one of them.

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "kernel/TargetNameProperty.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{
// One expected property. The name includes its group, if it has one; legacyName is null when no
// older name is expected.
struct SProperty {
  const char* name;
  const char* legacyName;
};

// One expected class. The rows are checked independently through the registry, so their order in
// the table carries no meaning.
struct SClassCase {
  const char* name;
  // Null for a class without a base. Otherwise the direct base only, whose own row covers the next
  // step up.
  const char* base;
  // The version as declared by the class, not what GetVersion() returns; that is the signature
  // worked out from it in the test below.
  float version;
  bool isAbstract;
  const char* legacyName;
  // Only what the class adds itself, in registration order; inherited properties belong to the row
  // of the base.
  std::vector<SProperty> ownProperties;
};

const std::vector<SClassCase>& Cases()
{
  // Names are compared character by character, so spellings such as "Next Alowable Time" and
  // "Sholder Width" have to stay exactly as registered. Adding or removing a property changes the
  // signature of its class and, through the base term, that of every class derived from it.
  static const std::vector<SClassCase> cases = {
      {"CAction", nullptr, 1.0f, true, nullptr, {}},
      {"CBroadcaster", nullptr, 1.0f, false, nullptr, {{"Listener", nullptr}}},
      {"CActionQueueItem",
       nullptr,
       3.0f,
       false,
       nullptr,
       {{"Time To Execute", nullptr},
        {"Action", nullptr},
        {"Instigator", nullptr},
        {"TriggerPart", nullptr},
        {"TriggerAI", nullptr},
        {"TargetPart", nullptr}}},
      {"CActionQueue", nullptr, 3.0f, false, nullptr, {{"Items", nullptr}}},
      {"CDelayAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Next Action", nullptr}, {"Delay", "Seconds to Delay"}, {"Forget Trigger", nullptr}}},
      {"COnlyOnceAction", "CAction", 2.0f, false, "CDoOnceAction", {{"Action", nullptr}}},
      {"COnlyOnceEveryXSecondsAction",
       "CAction",
       2.0f,
       false,
       nullptr,
       {{"Action", nullptr}, {"Min Time", nullptr}, {"Next Alowable Time", nullptr}, {"Fail Action", nullptr}}},
      {"CImpersonateAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Action", nullptr}, {"Trigger", nullptr}, {"Instigator", nullptr}}},
      {"CWhileAction", "CAction", 1.0f, false, nullptr, {{"Condition", nullptr}, {"Action To Repeat", nullptr}}},
      {"CRepeatAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Number of Repetitions", nullptr}, {"Action To Repeat", nullptr}, {"Delay Between", nullptr}}},
      {"CMultipleActionsAction", "CAction", 3.0f, false, nullptr, {{"Action", nullptr}}},
      {"CMultipleDelayedActionsAction",
       "CMultipleActionsAction",
       1.0f,
       false,
       nullptr,
       {{"Delay Between Actions", nullptr}}},
      {"CSeriesAction",
       "CMultipleActionsAction",
       2.0f,
       false,
       nullptr,
       {{"When Done", nullptr}, {"Require Success To Advance", nullptr}, {"Debug/Next Action Index", nullptr}}},
      {"CShuffledSeriesAction", "CSeriesAction", 2.0f, false, nullptr, {}},
      {"CRandomAction", "CMultipleActionsAction", 1.0f, false, nullptr, {}},
      {"CConditionalAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Try Action", nullptr}, {"Succeed Action", nullptr}, {"Fail Action", nullptr}}},
      {"CIfAction", "CAction", 1.0f, false, nullptr, {{"If", nullptr}, {"Then", nullptr}, {"Else", nullptr}}},
      {"CPositionedAction",
       "CAction",
       2.0f,
       true,
       nullptr,
       {{"Position/Forward Position", "Arm Length"},
        {"Position/Lateral Position", "Sholder Width"},
        {"Position/Height", "Gun Height"}}},
      {"CAndAction", "CMultipleActionsAction", 2.0f, false, nullptr, {{"Early Exit", nullptr}}},
      {"CXOrAction", "CMultipleActionsAction", 2.0f, false, nullptr, {{"Early Exit", nullptr}}},
      {"COrAction", "CMultipleActionsAction", 1.0f, false, nullptr, {{"Early Exit", nullptr}}},
      {"CSucceedAction", "CAction", 1.0f, false, nullptr, {{"Action", nullptr}}},
      {"CFailAction", "CAction", 1.0f, false, nullptr, {{"Action", nullptr}}},
      {"CNotAction", "CAction", 1.0f, false, nullptr, {{"Action", nullptr}}},
      {"CShowAction", "CAction", 1.0f, false, nullptr, {{"Target Name", nullptr}}},
      {"CHideAction", "CAction", 1.0f, false, nullptr, {{"Target Name", nullptr}}},
      {"CSetCollidableAction", "CAction", 1.0f, false, nullptr, {{"Target Name", nullptr}, {"Collidable", nullptr}}},
      {"CActivateAction",
       "CAction",
       3.0f,
       false,
       nullptr,
       {{"Target Name", nullptr}, {"Play Activate Sound", nullptr}, {"Delay Between Activations", nullptr}}},
      {"CDeactivateAction", "CAction", 1.0f, false, nullptr, {{"Target Name", nullptr}}},
      {"CDeleteAction", "CAction", 1.0f, false, nullptr, {{"Target Name", nullptr}}},
      {"CDestroyAction", "CAction", 2.0f, false, nullptr, {{"Target", nullptr}}},
      {"CFlipSwitchAction", "CAction", 1.0f, false, nullptr, {{"Switch Name", nullptr}}},
      {"CAddAIAction",
       "CAction",
       2.0f,
       false,
       nullptr,
       {{"Target Name", nullptr}, {"AI", nullptr}, {"Delay Between Adds", nullptr}}},
      {"CRemoveAIAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Target Name", nullptr}, {"AI", nullptr}, {"Delay Between Removes", nullptr}}},
      {"CSetHomeAction", "CAction", 1.0f, false, nullptr, {{"Target", nullptr}}},
      {"CFakeRenderHeightAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Target", nullptr}, {"New Render Height", nullptr}}},
      {"COffsetYSortAction", "CAction", 1.0f, false, nullptr, {{"Target", nullptr}, {"Y Sort Offset", nullptr}}},
      {"CCreateExplosionAction",
       "CAction",
       3.0f,
       false,
       nullptr,
       {{"Explosion Model", nullptr},
        {"Location Entity", nullptr},
        {"X Offset", nullptr},
        {"Y Offset", nullptr},
        {"Height Offset", nullptr},
        {"Play Default Sound", nullptr}}},
      {"CPainAction",
       "CAction",
       3.0f,
       false,
       nullptr,
       {{"Hit Points", nullptr}, {"Damage Type", nullptr}, {"Sound", nullptr}, {"Target", nullptr}}},
      {"CCreateLayerPartAction",
       "CAction",
       1.0f,
       true,
       nullptr,
       {{"New Location", nullptr},
        {"Copy Height", nullptr},
        {"Random Location Delta", nullptr},
        {"Warp Behavior", nullptr}}},
      {"CCloneAction",
       "CCreateLayerPartAction",
       3.0f,
       false,
       nullptr,
       {{"Source Name", nullptr}, {"New Name", nullptr}, {"Set Facing Angle", nullptr}, {"New Facing Angle", nullptr}}},
      {"CCreateDefaultEntityAction",
       "CCreateLayerPartAction",
       1.0f,
       false,
       nullptr,
       {{"Model to Create", nullptr}, {"New Name", nullptr}}},
      {"CCreateCustomEntityAction", "CCreateLayerPartAction", 1.0f, false, nullptr, {{"Entity", nullptr}}},
      {"CLockDoorAction", "CAction", 1.0f, false, nullptr, {{"Door Name", nullptr}}},
      {"CUnlockDoorAction", "CAction", 1.0f, false, nullptr, {{"Door Name", nullptr}}},
      {"CXDoorAction", "CAction", 2.0f, true, nullptr, {{"Door Name", nullptr}, {"Delay Between Doors", nullptr}}},
      {"COpenDoorAction", "CXDoorAction", 1.0f, false, nullptr, {}},
      {"CCloseDoorAction", "CXDoorAction", 1.0f, false, nullptr, {}},
      {"CToggleDoorAction", "CXDoorAction", 1.0f, false, nullptr, {}},
      {"CIsDoorOpenAction", "CAction", 1.0f, false, nullptr, {{"Door Name", nullptr}}},
      {"CIsDoorClosedAction", "CAction", 1.0f, false, nullptr, {{"Door Name", nullptr}}},
      {"CIsDoorLockedAction", "CAction", 1.0f, false, nullptr, {{"Door Name", nullptr}}},
      {"CCheckExistenceAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Name To Check For", nullptr}, {"Desired Minimum Count", nullptr}}},
      {"CIsAliveAction",
       "CAction",
       1.0f,
       false,
       nullptr,
       {{"Name To Check For", nullptr}, {"Desired Minimum Count", nullptr}}},
      {"CSendMessageAction", "CAction", 1.0f, false, nullptr, {{"Message", nullptr}, {"Target", nullptr}}},
      {"CSendWeaponDischargedMessage", "CAction", 1.0f, false, nullptr, {}},
      {"CSwitchMapActionBase",
       "CAction",
       2.0f,
       true,
       nullptr,
       {{"New Map Name", nullptr}, {"New Location", "Spawn Point"}, {"Who To Switch", nullptr}}},
  };
  return cases;
}

// Descriptors keep the name without its group ("Debug/", "Position/").
std::string WithoutGroup(const char* name)
{
  // Cuts after the last slash: "Debug/Next Action Index" becomes "Next Action Index", and "Delay"
  // comes back whole. The result is a std::string, so the comparison with GetName() is by content
  // and not by address.
  const char* slash = std::strrchr(name, '/');
  return slash != nullptr ? slash + 1 : name;
}

TEST(ActionClassesTest, EveryClassIsRegisteredAsTheFilesExpect)
{
  for (const SClassCase& expected : Cases()) {
    SCOPED_TRACE(expected.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
    // An ASSERT leaves the whole test, so the rows after a class that is not registered are not
    // checked in that run. The trace above tells which row it was.
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetClassName(), expected.name);
    EXPECT_EQ(info->IsAbstract(), expected.isAbstract);
    const CClassInfo* base = info->GetBase();
    // "none" stands in for a null base on both sides, so a missing base and an unexpected one both
    // show up as readable text.
    EXPECT_STREQ(base != nullptr ? base->GetClassName() : "none", expected.base != nullptr ? expected.base : "none");
    if (expected.legacyName != nullptr) {
      EXPECT_STREQ(info->GetLegacyName(), expected.legacyName);
      // The old class name must lead to the very same class info, so a file that says
      // "CDoOnceAction" gets COnlyOnceAction.
      EXPECT_EQ(CClassRegistry::Get().FindClass(expected.legacyName), info);
    }
    // Inherited properties come first in the list, so the index of a class's own ones starts after
    // them. CSeriesAction inherits one from CMultipleActionsAction and adds three, which makes
    // four in all, its own at 1 to 3.
    const std::uint32_t inherited = base != nullptr ? base->GetPropertyCount() : 0;
    // Has to hold before the loop, which uses the expected count to index the registered
    // properties.
    ASSERT_EQ(info->GetPropertyCount(), inherited + expected.ownProperties.size());
    for (std::size_t i = 0; i < expected.ownProperties.size(); ++i) {
      const CProperty* property = info->GetProperty(inherited + static_cast<std::uint32_t>(i));
      EXPECT_EQ(property->GetName(), WithoutGroup(expected.ownProperties[i].name));
      if (expected.ownProperties[i].legacyName != nullptr) {
        EXPECT_STREQ(property->GetAlternateName(), expected.ownProperties[i].legacyName);
        // Looking up the old name finds the current property: "Seconds to Delay" leads to "Delay"
        // of CDelayAction.
        EXPECT_EQ(info->FindProperty(expected.ownProperties[i].legacyName), property);
      }
    }
    // Declared version, plus 47 for each own property, plus 51 times the signature of the base.
    // CAction has 1, so CMultipleActionsAction gets 3 + 47 + 51 = 101, and CSeriesAction 2 + 141 +
    // 5151 = 5294. The base value is taken from the registry; each base has a row of its own that
    // checks it.
    const double signature = expected.version + 47.0 * static_cast<double>(expected.ownProperties.size()) +
                             51.0 * (base != nullptr ? static_cast<double>(base->GetVersion()) : 0.0);
    // The sum is formed in double and narrowed once; the comparison allows for a few units of
    // float rounding, as signatures grow quickly with the depth of the class.
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
  }
}

TEST(ActionClassesTest, KnownSignatures)
{
  // Written out as numbers, these hold even if the formula above and the registry were changed
  // together. An item without a base gives 3 + 6 * 47 = 285; the series action covers the base
  // term over two levels.
  EXPECT_FLOAT_EQ(CClassRegistry::Get().FindClass("CActionQueueItem")->GetVersion(), 285.0f);
  EXPECT_FLOAT_EQ(CClassRegistry::Get().FindClass("CSeriesAction")->GetVersion(), 5294.0f);
}

TEST(ActionClassesTest, TargetNamesAreTheirOwnKind)
{
  const CClassInfo* info = CClassRegistry::Get().FindClass("CImpersonateAction");
  for (const char* name : {"Trigger", "Instigator"}) {
    SCOPED_TRACE(name);
    CProperty* property = info->FindProperty(name);
    ASSERT_NE(property, nullptr);
    // A target name has to be recognisable by its property class, not just by holding text, so the
    // cast checks the dynamic type.
    EXPECT_NE(dynamic_cast<CTargetNameProperty*>(property), nullptr);
    // Cloned through the base pointer, so the copy keeps its kind only if the derived class makes
    // it. The caller owns the copy, hence the delete below.
    CProperty* copy = property->Clone();
    EXPECT_NE(dynamic_cast<CTargetNameProperty*>(copy), nullptr) << "a copy keeps the kind";
    delete copy;
  }
}
} // namespace
