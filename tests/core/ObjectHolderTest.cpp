/*
 * Checks classes that hold or refer to other objects, above all CUserDefinedClassRef, which picks
 * a definition by its name in a table. Definitions are loaded from .UDC files, so that test uses
 * the file fixture to write one and read it back. The definition table and the content log sink
 * are shared by the whole program, so the test that sets them also resets them.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassRegistry.h"
#include "core/ContentLog.h"
#include "core/ObjectHolder.h"

#include "core/ClassInfo.h"
#include "core/ObjectProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using UserDefinedClassFiles = CFileTest;

TEST(ObjectHolderTest, EmptyHolderWritesTheExactBytesAndReadsBackEmpty)
{
  CObjectHolder holder;
  holder.ResetProperties();
  const std::string text = ObjectToText(&holder);
  EXPECT_EQ(text, "CObjectHolder\r\n{\r\n\tObject=\r\n}\r\n");
  CObjectHolder copy;
  ObjectFromText(&copy, text);
  EXPECT_EQ(copy.m_object.GetObject(), nullptr);
}

TEST(ObjectHolderTest, SignaturesOfTheModelsOwnClasses)
{
  EXPECT_EQ(CObjectHolder::GetStaticClassInfo()->GetVersion(), 48.0f);
  EXPECT_EQ(CObjectCollection::GetStaticClassInfo()->GetVersion(), 48.0f);
  EXPECT_EQ(CNamedValue::GetStaticClassInfo()->GetVersion(), 1.0f);
  EXPECT_EQ(CUserDefinedClassRef::GetStaticClassInfo()->GetVersion(), 49.0f);
}

TEST(ObjectHolderTest, UserDefinedClassReferenceWithAnEmptyTable)
{
  CUserDefinedClassRef reference;
  reference.ResetProperties();
  EXPECT_EQ(reference.GetDefinitionObject(), nullptr);
  // Setting a name against an empty table is fatal, so this relies on no other test leaving
  // entries behind.
  EXPECT_EXIT(reference.SetPropertyFromText("Class Definition", "Robot", nullptr), testing::ExitedWithCode(255),
              "\\*\\*\\*List Contains no items\\*\\*\\*");
}

// A definition loads on demand during play: one naming a class nobody
// registered leaves its entry empty with a line naming the file, is not
// written back, and the game goes on.
TEST_F(UserDefinedClassFiles, ADamagedDefinitionLeavesItsEntryEmpty)
{
  const std::string damaged = "CNoSuchDefinition\r\n{\r\n\tName=Robot\r\n}\r\n";
  WriteFile("Robot.UDC", damaged);
  // Being static, the lines can be reached by a lambda without a capture. They also outlive the
  // test body, hence the clear.
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  const char* names[] = {"Robot"};
  UserDefinedClassTable().SetEntries(names, 1);
  CUserDefinedClassRef reference;
  reference.ResetProperties();
  reference.SetPropertyFromText("Class Definition", "Robot", nullptr);
  EXPECT_EQ(reference.GetDefinitionObject(), nullptr);
  // The sink is removed before the assertion below, which leaves the test when it fails.
  SetContentLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  // rfind with position 0 can match only at the start, so this checks the beginning of the line
  // and leaves the rest open.
  EXPECT_EQ(lines[0].rfind("Robot.UDC: \"Robot.UDC\" was not loaded: FATAL ERROR!: ", 0), 0u) << lines[0];
  EXPECT_EQ(ReadFile("Robot.UDC"), damaged);
  // The table is emptied again because the test above expects it to have no items.
  UserDefinedClassTable().SetEntries(nullptr, 0);
}

TEST(ObjectHolderTest, NamedValueIsAbstract)
{
  EXPECT_EXIT(CClassRegistry::Get().CreateObject("CNamedValue"), testing::ExitedWithCode(255), "ABC class");
}
} // namespace
