// The end-game window opens once until it is closed, keeping the first text
// and mode; the objectives list keeps its lines in the order added.

#include "frontend/EndGameMenu.h"
#include "frontend/ObjectivesList.h"

#include <gtest/gtest.h>

TEST(EndGameMenuTest, OpensOnceUntilClosed)
{
  CEndGameMenu menu;
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(OpenEndGameMenu(menu, true, "Mission complete."));
  EXPECT_FALSE(OpenEndGameMenu(menu, false, "Second"));
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(menu.GetMode());
  EXPECT_EQ(menu.GetText(), "Mission complete.");
  EXPECT_EQ(menu.GetOpenCount(), 1);
  menu.Close();
  EXPECT_TRUE(OpenEndGameMenu(menu, false, nullptr));
  EXPECT_FALSE(menu.GetMode());
  EXPECT_EQ(menu.GetText(), "");
  EXPECT_EQ(menu.GetOpenCount(), 2);
}

TEST(EndGameMenuTest, TheObjectivesListKeepsItsLinesUntilCleared)
{
  CObjectivesList list;
  list.Add("Main", 1, 0, true);
  list.Add(nullptr, 2, 1, false);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetLines()[0].text, "Main");
  EXPECT_TRUE(list.GetLines()[0].required);
  EXPECT_EQ(list.GetLines()[1].text, "");
  EXPECT_EQ(list.GetLines()[1].state, 2);
  EXPECT_EQ(list.GetLines()[1].displayState, 1);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}
