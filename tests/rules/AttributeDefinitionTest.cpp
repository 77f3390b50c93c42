/*
 * Checks that the attribute list is registered under its title and that an enumeration property
 * naming that title takes its default from the list.
 */
#include "rules/AttributeDefinition.h"

#include "core/FileList.h"
#include "core/PropertyBuilder.h"

#include <gtest/gtest.h>

namespace
{
TEST(AttributeDefinitionTest, TheListHoldsStealthUnderItsTitle)
{
  CNamedList* list = GetAttributeList();
  EXPECT_EQ(GetNamedListRegistry().FindList("Character Attributes"), list);
  EXPECT_STREQ(list->GetTitle(), "Character Attributes");
  EXPECT_GE(list->Find("stealth"), 0);
  EXPECT_EQ(list->Find("!None"), -1) << "attributes have no empty entry";
}

// What the attribute-noise actions will hold: an enumeration over the list by
// its title with "Stealth" as default.
struct SAttributeHolder : public CPersistentObject {
  DECLARE_PERSISTENT(SAttributeHolder)
public:
  // Starts at -1, the value Find gives for a missing name, so the index seen later must come from
  // ResetProperties.
  std::int32_t m_attribute = -1;
};
} // namespace

IMPLEMENT_PERSISTENT(SAttributeHolder, 1.0f, CPersistentObject)

void SAttributeHolder::DeclareProperties(CPropertyBuilder<SAttributeHolder>& p)
{
  // The property finds its list by title, so this string has to match the registered one; the
  // default is an entry's name, stored as its index.
  p.EnumOfList("Attribute", &SAttributeHolder::m_attribute, "Character Attributes", "Stealth");
}

namespace
{
TEST(AttributeDefinitionTest, StealthServesAsAnEnumerationDefault)
{
  SAttributeHolder holder;
  holder.ResetProperties();
  EXPECT_EQ(holder.m_attribute, GetAttributeList()->Find("Stealth"));
}
} // namespace
