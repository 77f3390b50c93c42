#include "rules/DialogScript.h"

#include "core/EngineState.h"

#include <gtest/gtest.h>

// The models' "Description Script" defaults to "Dialog Script", so the entry
// must come back after a test has read a folder of its own into the table.
TEST(DialogScriptTableTest, AnEngineResetBringsBackTheDefaultEntries)
{
  CDialogScriptTable& table = GetDialogScriptTable();
  const char* names[] = {"Alpha", "Beta"};
  table.SetEntries(names, 2);
  ASSERT_LT(table.Find("Dialog Script"), 0);

  ResetEngineState();

  EXPECT_EQ(table.Find("Dialog Script"), 0);
  EXPECT_EQ(table.Find("Model Descriptions"), 1);
  EXPECT_LT(table.Find("Alpha"), 0);
}
