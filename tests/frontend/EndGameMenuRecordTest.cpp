// The end-game record opens once until it is closed, keeping the first text
// and mode; the objectives list keeps its lines in the order added.

#include "frontend/hooks/EndGameMenuRecord.h"
#include "frontend/lists/ObjectivesList.h"

#include <gtest/gtest.h>

TEST(EndGameMenuRecordTest, OpensOnceUntilClosed)
{
  CEndGameMenuRecord menu;
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(OpenEndGameMenuRecord(menu, true, "Mission complete."));
  EXPECT_FALSE(OpenEndGameMenuRecord(menu, false, "Second"));
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(menu.GetMode());
  EXPECT_EQ(menu.GetText(), "Mission complete.");
  EXPECT_EQ(menu.GetOpenCount(), 1);
  menu.Close();
  EXPECT_TRUE(OpenEndGameMenuRecord(menu, false, nullptr));
  EXPECT_FALSE(menu.GetMode());
  EXPECT_EQ(menu.GetText(), "");
  EXPECT_EQ(menu.GetOpenCount(), 2);
}

TEST(EndGameMenuRecordTest, TheObjectivesListKeepsItsLinesUntilCleared)
{
  CObjectivesList list;
  list.Add("Main", 1, true);
  list.Add(nullptr, 2, false);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_STREQ(list.GetLine(0).GetText(), "Main");
  EXPECT_TRUE(list.GetLine(0).IsPrimary());
  EXPECT_STREQ(list.GetLine(1).GetText(), "");
  EXPECT_EQ(list.GetLine(1).GetState(), 2);
  EXPECT_FALSE(list.GetLine(1).IsPrimary());
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}
