// Named defaults over lists that content fills: the default entry when the
// content holds it, entry 0 (no categories) when it does not, and no default
// where none is wanted.

#include "ai/devices/SecurityCameraAI.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "entities/EntityBehaviorStateSetClosestTarget.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "scripting/actions/orders/SetTargetTypeAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

struct SContentDefault {
  const char* className;
  const char* property;
  CNamedList* (*list)();
  const char* entry;
  // The value's text without the entry, then with it.
  const char* without;
  const char* with;
};

CNamedList* Categories()
{
  return &GetCategoryList();
}

const SContentDefault kContentDefaults[] = {
    {"COrvaneInventoryItemDefinition", "Damage Type", &GetDamageTypeList, "Physical", "!None", "Physical"},
    {"CEntityBehaviorStateSetClosestTarget", "Valid Targets", &Categories, "Player", "", "Player"},
    {"CSecurityCameraAI", "Valid Targets", &Categories, "Player", "", "Player"},
    // The action names its categories itself: none unless it says so.
    {"CSetTargetTypeAction", "Valid Targets", &Categories, "Player", "", ""},
};

std::string DefaultText(const SContentDefault& entry)
{
  std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject(entry.className));
  object->ResetProperties();
  CProperty* descriptor = object->GetClassInfo()->FindProperty(entry.property);
  if (descriptor == nullptr) {
    ADD_FAILURE() << entry.className << " has no \"" << entry.property << "\"";
    return {};
  }
  char text[kValueTextSize] = {};
  descriptor->ValueToText(PropertyTarget(object.get()), text);
  return text;
}

TEST(ContentNamedDefaults, TheNamedEntryWhenContentHasItAndEntryZeroWhenItDoesNot)
{
  for (const SContentDefault& entry : kContentDefaults) {
    SCOPED_TRACE(std::string(entry.className) + " / " + entry.property);
    ASSERT_LT(entry.list()->Find(entry.entry), 0) << "a case starts without content";
    EXPECT_EQ(DefaultText(entry), entry.without);
  }
  // The category is not the first of its list: the default follows the name.
  GetCategoryList().Add("Enemy", nullptr);
  for (const SContentDefault& entry : kContentDefaults) {
    SCOPED_TRACE(std::string(entry.className) + " / " + entry.property);
    if (entry.list()->Find(entry.entry) < 0) {
      entry.list()->AddName(entry.entry);
    }
    EXPECT_EQ(DefaultText(entry), entry.with);
  }
}

} // namespace
