#include "ObjectTestHelpers.h"

#include "core/ClassRegistry.h"
#include "core/ObjectHolder.h"
#include "world/LayerPart.h"

#include <gtest/gtest.h>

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

TEST(ObjectHolderTest, CollectionLayout)
{
  CObjectCollection collection;
  ObjectFromText(&collection, "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=2\r\n"
                              "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CLayerPart\r\n\t\t\t{\r\n\t\t\t}\r\n"
                              "\t\t}\r\n\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=\r\n\t\t}\r\n\t}\r\n}\r\n");
  ASSERT_EQ(collection.m_objects.GetCount(), 2u);
  ASSERT_NE(collection.m_objects[0].m_object.GetObject(), nullptr);
  EXPECT_EQ(collection.m_objects[0].m_object.GetObject()->GetClassInfo(), CLayerPart::GetStaticClassInfo());
  EXPECT_EQ(collection.m_objects[1].m_object.GetObject(), nullptr);

  CObjectCollection one;
  ObjectFromText(&one, "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                       "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CLayerPart\r\n\t\t\t{\r\n\t\t\t}\r\n"
                       "\t\t}\r\n\t}\r\n}\r\n");
  EXPECT_EQ(ObjectToText(&one), "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                                "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CLayerPart\r\n\t\t\t{\r\n\t\t\t}\r\n"
                                "\t\t}\r\n\t}\r\n}\r\n");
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
