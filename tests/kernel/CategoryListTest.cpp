/*
 * Checks that a category's place in the list selects its bit in a mask, that there are bits for
 * sixteen entries, and that an unknown name ends the program.
 */
#include "kernel/CategoryList.h"
#include "core/FileList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(CategoryListTest, EntryIndexIsTheFlagBit)
{
  CCategoryList& list = GetCategoryList();
  list.AddName("Dead Bodies");
  list.AddName("Enemy");
  list.AddName("Player");
  // Case does not matter; entry 2 gives 1 << 2 = 0x4.
  EXPECT_EQ(list.GetMaskOrFatal("player"), 0x4u);
  EXPECT_EQ(list.GetMaskOrFatal("Dead Bodies"), 0x1u);
  EXPECT_EQ(GetNamedListRegistry().FindList("Entity Categories"), &list);
}

TEST(CategoryListTest, TheSeventeenthCategoryHasNoBit)
{
  CCategoryList& list = GetCategoryList();
  for (int i = 0; i < 17; ++i) {
    // P is entry 15, the last with a bit (0x8000); Q is entry 16.
    list.AddName(("Category " + std::string(1, static_cast<char>('A' + i))).c_str());
  }
  EXPECT_EQ(list.GetMaskOrFatal("Category P"), 0x8000u);
  testing::internal::CaptureStderr();
  EXPECT_EQ(list.GetMaskOrFatal("Category Q"), 0u) << "bit 16 is a part state";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Category Q\" is entry 16"), std::string::npos);
}

TEST(CategoryListDeathTest, AnUnknownCategoryIsFatal)
{
  EXPECT_EXIT(GetCategoryList().GetMaskOrFatal("Nobody"), ::testing::ExitedWithCode(255), "");
}
} // namespace
