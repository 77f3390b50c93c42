#include "ObjectTestHelpers.h"

#include "core/ClassRegistry.h"
#include "core/ObjectHolder.h"
#include "world/LayerPart.h"

#include "core/ClassInfo.h"
#include "core/ObjectProperties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST(ObjectHolderTest, HeldObjectsDeriveFromTheLayerPartFoundByName)
{
  auto* property = dynamic_cast<CObjectProperty*>(CObjectHolder::GetStaticClassInfo()->FindProperty("Object"));
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetBaseClass(), CLayerPart::GetStaticClassInfo());
  // Clones (the descriptors a derived class inherits) find it too.
  std::unique_ptr<CProperty> clone(property->Clone());
  EXPECT_EQ(static_cast<CObjectProperty*>(clone.get())->GetBaseClass(), CLayerPart::GetStaticClassInfo());
}

// The engine core sits below the world: none of its files includes a world header.
TEST(ObjectHolderTest, CoreIncludesNoWorldHeader)
{
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAVREL_SOURCE_DIR) / "core")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      EXPECT_EQ(line.find("#include \"world/"), std::string::npos) << entry.path();
  }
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
