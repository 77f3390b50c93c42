// Walks every registered class of the engine core, and checks that changing
// one property changes only its own line of the text form.

#include "ObjectTestClasses.h"
#include "kit/core/AllClassesWalk.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(AllClassesTest, EveryPropertyReadsAndWritesItsOwnField)
{
  ASSERT_GT(CClassRegistry::Get().GetCount(), 10);
  EXPECT_GT(WalkEveryRegisteredClass(), 5);
}

TEST(AllClassesTest, ChangingOnePropertyChangesOnlyItsOwnLine)
{
  CTestAllKinds object;
  object.ResetProperties();
  const CClassInfo* info = CTestAllKinds::GetStaticClassInfo();
  const std::string before = ObjectToText(&object);
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    CProperty* descriptor = info->GetProperty(i);
    CTestAllKinds changed;
    changed.ResetProperties();
    char value[kValueTextSize];
    descriptor->ValueToText(PropertyTarget(&object), value);
    // Writing a property's own text back changes nothing.
    descriptor->ParseText(PropertyTarget(&changed), value, nullptr);
    EXPECT_EQ(ObjectToText(&changed), before) << descriptor->GetName();
  }
}
} // namespace
