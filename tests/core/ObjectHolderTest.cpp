#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassRegistry.h"
#include "core/ObjectHolder.h"

#include "core/ClassInfo.h"
#include "core/ObjectProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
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
  EXPECT_EXIT(reference.SetPropertyFromText("Class Definition", "Robot", nullptr), testing::ExitedWithCode(255),
              "\\*\\*\\*List Contains no items\\*\\*\\*");
}

TEST(ObjectHolderTest, NamedValueIsAbstract)
{
  EXPECT_EXIT(CClassRegistry::Get().CreateObject("CNamedValue"), testing::ExitedWithCode(255), "ABC class");
}
} // namespace
