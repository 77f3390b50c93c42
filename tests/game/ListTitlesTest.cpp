#include "core/FileList.h"
#include "kernel/DefinitionLists.h"

#include <gtest/gtest.h>

// Two lists under one title would let the registry's lookup find the one
// nobody fills: every title names one list (a list filled twice is
// registered twice, as itself).
TEST(DefinitionListsTest, EveryTitleNamesOneList)
{
  LoadSurfaceTypeList();
  LoadDamageTypeList();
  const CNamedListRegistry& registry = GetNamedListRegistry();
  for (int i = 0; i < registry.GetCount(); ++i) {
    for (int j = i + 1; j < registry.GetCount(); ++j) {
      const auto& first = registry.GetRecord(i);
      const auto& second = registry.GetRecord(j);
      if (first.title != nullptr && second.title != nullptr && CompareNamesNoCase(first.title, second.title) == 0) {
        EXPECT_EQ(first.list, second.list) << "two lists titled \"" << first.title << "\"";
      }
    }
  }
}
