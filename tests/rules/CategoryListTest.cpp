/*
 * Checks that a category's position in the global list picks its mask bit, and that an unknown
 * name ends the program.
 */
#include "kernel/CategoryList.h"
#include "core/FileList.h"

#include <gtest/gtest.h>

namespace
{
TEST(CategoryListTest, EntryIndexIsTheFlagBit)
{
  CCategoryList& list = GetCategoryList();
  list.AddName("Dead Bodies");
  list.AddName("Enemy");
  list.AddName("Player");
  // Third name added, index 2, so 1 << 2 = 0x4; the lower-case spelling finds it too.
  EXPECT_EQ(list.GetMaskOrFatal("player"), 0x4u);
  EXPECT_EQ(list.GetMaskOrFatal("Dead Bodies"), 0x1u);
  EXPECT_EQ(GetNamedListRegistry().FindList("Entity Categories"), &list);
}

TEST(CategoryListDeathTest, AnUnknownCategoryIsFatal)
{
  EXPECT_EXIT(GetCategoryList().GetMaskOrFatal("Nobody"), ::testing::ExitedWithCode(255), "");
}
} // namespace
