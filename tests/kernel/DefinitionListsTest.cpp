#include "kernel/DefinitionLists.h"

#include "core/EngineState.h"

#include <gtest/gtest.h>

// A test that reads a definitions folder must not take the built-in names
// away from the tests that run after it in the same process.
TEST(DefinitionListsTest, AnEngineResetBringsBackTheBuiltInEntries)
{
  CNamedList* damageTypes = GetDamageTypeList();
  damageTypes->Clear();
  damageTypes->AddName("!None");
  damageTypes->AddName("Acid");
  GetSurfaceTypeList()->Clear();
  GetSurfaceTypeList()->AddName("Mud");

  ResetEngineState();

  EXPECT_EQ(damageTypes->Find("!None"), 0);
  EXPECT_EQ(damageTypes->Find("Unavoidable"), 1);
  EXPECT_LT(damageTypes->Find("Acid"), 0);
  EXPECT_EQ(GetSurfaceTypeList()->Find("!None"), 0);
  EXPECT_EQ(GetSurfaceTypeList()->Find("Generic"), 1);
  EXPECT_LT(GetSurfaceTypeList()->Find("Mud"), 0);
}
