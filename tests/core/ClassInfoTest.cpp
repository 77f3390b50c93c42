/*
 * Checks the class descriptors of the object model and the property descriptors they hold, mostly
 * on small test classes. A class descriptor lists inherited properties before its own, and lookup
 * by name, text output, copying, cloning and describing work from that list. Tests that compare
 * default values call ResetProperties first, which fills the fields from the descriptors. The
 * PropertyTest cases build descriptors by hand to check name splitting, cloning and the handling
 * of raw field storage.
 */
#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"

#include <gtest/gtest.h>

namespace
{
// A signature is 1, plus 47 for an own property, plus 51 times the signature of the base.
// CTestBase has two properties and no base term, giving 1 + 2 x 47 = 95; CTestDerived adds one,
// giving 1 + 47 + 51 x 95 = 4893. Adding a property to a test class therefore changes these
// numbers, and those of the classes derived from it.
TEST(ClassInfoTest, SchemaSignaturesFollowTheFormula)
{
  EXPECT_EQ(CTestBase::GetStaticClassInfo()->GetVersion(), 95.0f);
  EXPECT_EQ(CTestDerived::GetStaticClassInfo()->GetVersion(), 4893.0f);
  // Retiring keeps the descriptor: one own property, 1 + 47 + 51 x 95.
  EXPECT_EQ(CTestRetiring::GetStaticClassInfo()->GetVersion(), 4893.0f);
  EXPECT_EQ(CTestAbstract::GetStaticClassInfo()->GetVersion(), 1.0f);
}

TEST(ClassInfoTest, InheritedDescriptorsComeFirstInTheBaseOrder)
{
  const CClassInfo* info = CTestDerived::GetStaticClassInfo();
  ASSERT_EQ(info->GetPropertyCount(), 3u);
  EXPECT_EQ(info->GetInheritedCount(), 2u);
  EXPECT_STREQ(info->GetPropertyName(0), "Count");
  EXPECT_STREQ(info->GetPropertyName(1), "Name");
  EXPECT_STREQ(info->GetProperty(1)->GetGroup(), "Info");
  EXPECT_STREQ(info->GetPropertyName(2), "Speed");
  // Three properties occupy indexes 0 to 2, so 3 is one past the end and gives null.
  EXPECT_EQ(info->GetPropertyName(3), nullptr);
  EXPECT_EQ(info->GetBase(), CTestBase::GetStaticClassInfo());
  EXPECT_TRUE(info->IsDerivedFrom(CTestBase::GetStaticClassInfo()));
  EXPECT_FALSE(CTestBase::GetStaticClassInfo()->IsDerivedFrom(info));
}

TEST(ClassInfoTest, FindPropertyByNameThenAlternateName)
{
  const CClassInfo* info = CTestRetiring::GetStaticClassInfo();
  // Starts at a value that no lookup here returns, so both the 0 of a hit and the -1 of a miss
  // prove that the index was written.
  int index = 99;
  EXPECT_EQ(info->FindProperty("count", &index), info->GetProperty(0));
  EXPECT_EQ(index, 0);
  // The retired property is found by nothing.
  EXPECT_EQ(info->FindProperty("Name", &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(info->FindProperty("", &index), nullptr);
  // Only the alternate name carries "Title"; the shared hint stays where it was.
  info->FindProperty("Count");
  EXPECT_EQ(info->FindProperty("TITLE", &index), info->GetProperty(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(info->FindProperty("Label", &index), info->GetProperty(1 + 1));
}

// Retiring a property takes it out of the text and out of the lookup by name, but its field still
// gets its default on reset. An alternate name works for reading alone: "Title" sets m_label,
// while the text is written with "Label".
TEST(ClassInfoTest, RetiredPropertyIsNotWrittenNorSetByItsOldName)
{
  TOwned<CTestRetiring> object(new CTestRetiring());
  object->ResetProperties();
  EXPECT_EQ(object->m_name, "nobody"); // still reset
  const std::string text = ObjectToText(object.get());
  EXPECT_EQ(text, "CTestRetiring\r\n{\r\n\tCount=7\r\n\tLabel=\r\n}\r\n");
  object->SetPropertyFromText("Name", "changed", nullptr);
  EXPECT_EQ(object->m_name, "nobody");
  object->SetPropertyFromText("Title", "titled", nullptr);
  EXPECT_EQ(object->m_label, "titled");
}

// A derived class hides or renames its own copy of an inherited descriptor:
// the base keeps its name, its default and its place in the files.
TEST(ClassInfoTest, ADerivedClassChangesOnlyItsOwnCopyOfAnInheritedDescriptor)
{
  const CClassInfo* base = CTestBase::GetStaticClassInfo();
  const CClassInfo* derived = CTestRetiring::GetStaticClassInfo();
  ASSERT_NE(base->FindProperty("Name"), nullptr);
  EXPECT_EQ(derived->FindProperty("Name"), nullptr);
  EXPECT_NE(base->GetProperty(1), derived->GetProperty(1)) << "each class holds its own descriptor";
  TOwned<CTestBase> object(new CTestBase());
  object->ResetProperties();
  EXPECT_EQ(ObjectToText(object.get()), "CTestBase\r\n{\r\n\tCount=7\r\n\tName=nobody\r\n}\r\n");
  object->SetPropertyFromText("Name", "changed", nullptr);
  EXPECT_EQ(object->m_name, "changed");
}

// The leading C is dropped when a capital follows it, so "CAction" becomes "Action" but "Cthing"
// stays whole. The suffix is compared without case, and it stays when removing it would leave
// nothing.
TEST(ClassInfoTest, DisplayNames)
{
  char buffer[64];
  const CClassInfo* info = CTestBase::GetStaticClassInfo();
  EXPECT_STREQ(info->GetDisplayName(), "TestBase");
  info->GetDisplayNameWithoutSuffix(buffer, sizeof buffer, "base");
  EXPECT_STREQ(buffer, "Test");
  CClassInfo action("CAction", 1.0f, nullptr, 8, true, {});
  EXPECT_STREQ(action.GetDisplayName(), "Action");
  action.GetDisplayNameWithoutSuffix(buffer, sizeof buffer, "Action");
  EXPECT_STREQ(buffer, "Action");
  CClassInfo lower("Cthing", 1.0f, nullptr, 8, true, {});
  EXPECT_STREQ(lower.GetDisplayName(), "Cthing");
  CClassInfo use("CUseInventoryItemAction", 1.0f, nullptr, 8, true, {});
  use.GetDisplayNameWithoutSuffix(buffer, sizeof buffer, "Action");
  EXPECT_STREQ(buffer, "UseInventoryItem");
  // Four bytes hold three characters and the terminator, so the result is cut to "Use" instead of
  // running past the given size.
  use.GetDisplayNameWithoutSuffix(buffer, 4, "Action");
  EXPECT_STREQ(buffer, "Use");
}

// The source is of the base class, so it has no value for m_speed. That field goes back to its
// default of 1.5 and does not keep 99, while the two inherited fields take the values of the
// source.
TEST(ClassInfoTest, CopyFromBaseCopiesInheritedAndResetsOwn)
{
  CTestBase base;
  base.m_count = 42;
  base.m_name = "copied";
  CTestDerived derived;
  derived.m_speed = 99.0f;
  derived.CopyPropertiesFrom(base);
  EXPECT_EQ(derived.m_count, 42);
  EXPECT_EQ(derived.m_name, "copied");
  EXPECT_EQ(derived.m_speed, 1.5f);

  // No common chain: nothing copied, nothing reset.
  CTestNode node;
  node.m_name = "node";
  node.CopyPropertiesFrom(base);
  EXPECT_EQ(node.m_name, "node");
}

TEST(ClassInfoTest, CloneAndCreateSameClass)
{
  CTestDerived derived;
  derived.ResetProperties();
  // Differs from the default of 7, so the clone's 3 can come only from copying the value, not from
  // a reset.
  derived.m_count = 3;
  TOwned<CPersistentObject> clone(derived.Clone());
  ASSERT_NE(clone.get(), nullptr);
  ASSERT_TRUE(clone->IsKindOf(CTestDerived::GetStaticClassInfo()));
  EXPECT_EQ(static_cast<CTestDerived*>(clone.get())->m_count, 3);
  EXPECT_EQ(static_cast<CTestDerived*>(clone.get())->m_speed, 1.5f);
  EXPECT_TRUE(clone->IsKindOf(CTestBase::GetStaticClassInfo()));
  EXPECT_FALSE(clone->IsKindOf(CTestNode::GetStaticClassInfo()));
}

// The text holds the value of Count, 7 after the reset, and nothing of Name, although both have
// values. The trailing space is part of the expected result.
TEST(ClassInfoTest, DescribeUsesTheFirstFlaggedProperty)
{
  CTestBase base;
  base.ResetProperties();
  char buffer[128];
  base.Describe(buffer, sizeof buffer, "Base");
  EXPECT_STREQ(buffer, "Test 7 ");
}

TEST(ClassInfoTest, FindPropertyByOffsetInANonStandardLayoutClass)
{
  CTestAllKinds object;
  const CClassInfo* info = CTestAllKinds::GetStaticClassInfo();
  // The offset is measured from the CPersistentObject part of the object. The class is not
  // standard layout, so offsetof is not guaranteed to work on it, and the difference of two
  // addresses in a live object is taken instead.
  const auto* start = reinterpret_cast<const char*>(static_cast<CPersistentObject*>(&object));
  const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&object.m_text) - start);
  ASSERT_NE(info->FindPropertyByOffset(&object, offset), nullptr);
  EXPECT_STREQ(info->FindPropertyByOffset(&object, offset)->GetName(), "Text");
  EXPECT_EQ(info->FindPropertyByOffset(&object, 100000), nullptr);
}

// Only the first slash separates group from name, so "A/B/C" gives "A" and "B/C". A name without a
// slash has a null group, whereas a leading slash gives an empty one, and callers must tell the
// two apart.
TEST(PropertyTest, GroupSplitsAtTheFirstSlash)
{
  CIntProperty two("A/B/C", nullptr, CFieldAccess(), 4, 1, 0, 0, 0);
  EXPECT_STREQ(two.GetGroup(), "A");
  EXPECT_STREQ(two.GetName(), "B/C");
  CIntProperty none("Plain", nullptr, CFieldAccess(), 4, 1, 0, 0, 0);
  EXPECT_EQ(none.GetGroup(), nullptr);
  CIntProperty leading("/Lead", nullptr, CFieldAccess(), 4, 1, 0, 0, 0);
  EXPECT_STREQ(leading.GetGroup(), "");
  EXPECT_STREQ(leading.GetName(), "Lead");
}

TEST(PropertyTest, CloneKeepsEverythingAndOwnsItsGroup)
{
  auto* original = new CIntProperty("Position/Position X", "Pixels", CFieldAccess(), 4, 3, 0, 0, 0);
  original->SetAlternateName("PosX");
  CProperty* clone = original->Clone();
  // Deleted before the checks, so a clone that merely pointed at the group string of the original
  // would now read freed memory.
  delete original;
  EXPECT_STREQ(clone->GetGroup(), "Position");
  EXPECT_STREQ(clone->GetName(), "Position X");
  EXPECT_STREQ(clone->GetAlternateName(), "PosX");
  EXPECT_STREQ(clone->GetUnitName(), "Pixels");
  EXPECT_EQ(clone->GetFlags(), 3u);
  EXPECT_EQ(clone->GetSize(), 4u);
  delete clone;
}

// The string lives in raw aligned bytes, where no constructor or destructor runs by itself.
// MoveElem takes an unconstructed destination and ends the life of the source, which is why the
// test destroys the destination alone.
TEST(PropertyTest, MoveElemOfAStringHandsTheStringOver)
{
  CStringProperty element("Word", CFieldAccess(), sizeof(CRefString), 1, "");
  alignas(CRefString) unsigned char source[sizeof(CRefString)];
  alignas(CRefString) unsigned char destination[sizeof(CRefString)];
  // The assignment below needs a live string in these bytes, so the field has to be constructed
  // first.
  element.ConstructField(source);
  *reinterpret_cast<CRefString*>(source) = "moved text";
  element.MoveElem(destination, source);
  EXPECT_STREQ(reinterpret_cast<CRefString*>(destination)->GetText(), "moved text");
  element.DestroyField(destination);
}
} // namespace
