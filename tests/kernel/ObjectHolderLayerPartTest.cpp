#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ObjectHolder.h"
#include "core/ObjectProperties.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Object holders name their base class, the layer part, by its registered
// name: core knows nothing of the world. The layer part itself is abstract,
// so the held objects here are entities.
namespace
{
TEST(ObjectHolderTest, CollectionLayout)
{
  CObjectCollection collection;
  ObjectFromText(&collection,
                 "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=2\r\n"
                 "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CEntityBase\r\n\t\t\t{\r\n\t\t\t}\r\n"
                 "\t\t}\r\n\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=\r\n\t\t}\r\n\t}\r\n}\r\n");
  ASSERT_EQ(collection.m_objects.GetCount(), 2u);
  ASSERT_NE(collection.m_objects[0].m_object.GetObject(), nullptr);
  EXPECT_EQ(collection.m_objects[0].m_object.GetObject()->GetClassInfo(), CEntityBase::GetStaticClassInfo());
  EXPECT_EQ(collection.m_objects[1].m_object.GetObject(), nullptr);

  CObjectCollection one;
  ObjectFromText(&one, "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                       "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CEntityBase\r\n\t\t\t{\r\n\t\t\t}\r\n"
                       "\t\t}\r\n\t}\r\n}\r\n");
  // The held entity writes its properties inside its block; the holder's
  // layout around it stays, and the text reads back to itself.
  const std::string text = ObjectToText(&one);
  const std::string head = "CObjectCollection\r\n{\r\n\tNum Objects=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                           "\t\tArray Item=CObjectHolder\r\n\t\t{\r\n\t\t\tObject=CEntityBase\r\n\t\t\t{\r\n";
  const std::string tail = "\t\t\t}\r\n\t\t}\r\n\t}\r\n}\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  CObjectCollection again;
  ObjectFromText(&again, text);
  EXPECT_EQ(ObjectToText(&again), text);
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
} // namespace
