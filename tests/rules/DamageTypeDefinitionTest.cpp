/*
 * Checks that damage type definitions are found by list index and filled from the text files in
 * "Damage Types". A file has to be written before its index is first asked for, because that
 * request reads it. Later requests get the same object back, and the defaults stand in when the
 * file is missing or describes another class.
 */
#include "rules/DamageTypeDefinition.h"

#include "kernel/DefinitionLists.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class DamageTypeDefinitionTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Damage Types/Acid.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    WriteFile("Damage Types/Fire.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=0\r\n}\r\n");
    m_acid = GetDamageTypeList()->AddName("Acid");
    m_fire = GetDamageTypeList()->AddName("Fire");
  }

  int m_acid = -1;
  int m_fire = -1;
};

TEST_F(DamageTypeDefinitionTest, TheFlagIsReadOnFirstUseAndTheDefinitionKept)
{
  CDamageTypeDefinition* acid = GetDamageTypeDefinition(m_acid);
  ASSERT_NE(acid, nullptr);
  EXPECT_TRUE(acid->IsUnavoidable());
  EXPECT_FALSE(GetDamageTypeDefinition(m_fire)->IsUnavoidable());
  // The file now says 0, yet the pointer must stay the same, so callers may hold on to it.
  WriteFile("Damage Types/Acid.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=0\r\n}\r\n");
  EXPECT_EQ(GetDamageTypeDefinition(m_acid), acid) << "loaded once";
}

TEST_F(DamageTypeDefinitionTest, AnIndexOutsideTheListStandsForEntryZero)
{
  CDamageTypeDefinition* first = GetDamageTypeDefinition(0);
  ASSERT_NE(first, nullptr) << "a missing file gives the defaults";
  EXPECT_FALSE(first->IsUnavoidable());
  EXPECT_EQ(GetDamageTypeDefinition(-1), first);
  // GetCount() is one past the last entry, so with -1 both ends of the range are covered.
  EXPECT_EQ(GetDamageTypeDefinition(GetDamageTypeList()->GetCount()), first);
}

TEST_F(DamageTypeDefinitionTest, AFileOfAnotherClassGivesTheDefaults)
{
  WriteFile("Damage Types/Other.txt", "CAttributeDefinition\r\n{\r\n}\r\n");
  const int other = GetDamageTypeList()->AddName("Other");
  CDamageTypeDefinition* definition = GetDamageTypeDefinition(other);
  ASSERT_NE(definition, nullptr);
  EXPECT_FALSE(definition->IsUnavoidable());
}
} // namespace
