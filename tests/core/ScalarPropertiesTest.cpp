/*
 * Checks how properties of single values turn into text and back, how their defaults are stored,
 * and what happens with names that can't be resolved. Most tests look a property up by name in the
 * class info of a test class and apply it to one object, whose fields are then compared directly.
 * Smaller classes declared here cover setters and defaults that depend on a list filled at run
 * time. That list is shared by the whole program, so the test that changes it must put it back.
 * Fatal errors are tested as exits of a child process, which leaves the running tests untouched.
 */
#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ScalarPropertiesTest : public testing::Test
{
protected:
  // Each test starts from the declared defaults, which DefaultsAreStored compares without setting
  // anything itself.
  void SetUp() override { m_object.ResetProperties(); }
  CProperty* Find(const char* name) { return CTestAllKinds::GetStaticClassInfo()->FindProperty(name); }
  // Goes through the property's own text form, so a test sees what would be written and not the
  // raw field.
  std::string Text(const char* name)
  {
    char buffer[kValueTextSize];
    Find(name)->ValueToText(PropertyTarget(&m_object), buffer);
    return buffer;
  }
  void Parse(const char* name, const char* text) { Find(name)->ParseText(PropertyTarget(&m_object), text, nullptr); }

  CTestAllKinds m_object;
};

TEST_F(ScalarPropertiesTest, DefaultsAreStored)
{
  EXPECT_EQ(m_object.m_int, -5);
  EXPECT_EQ(m_object.m_unsigned, 4000000000u);
  EXPECT_EQ(m_object.m_angle, 0.5f);
  EXPECT_TRUE(m_object.m_enabled);
  EXPECT_EQ(m_object.m_bits, 0x10u);
  EXPECT_EQ(m_object.m_flags, 0x5u);
  EXPECT_EQ(m_object.m_enum, 1);
  EXPECT_EQ(m_object.m_text, "hello");
  EXPECT_EQ(m_object.m_note.Get(), nullptr);
  EXPECT_EQ(m_object.m_position.x, 1.5f);
  EXPECT_EQ(m_object.m_cell.y, 4);
  EXPECT_EQ(m_object.m_kind, CTestBase::GetStaticClassInfo());
}

TEST_F(ScalarPropertiesTest, TextFormsOfEachKind)
{
  struct SCase {
    const char* property;
    const char* input;
    const char* written;
  };
  // Numbers skip leading blanks and stop at the first character that doesn't fit, so "junk" gives
  // 0. A signed value too large stops at 2147483647, while -1 wraps to the largest unsigned one. A
  // single float is written with up to six significant digits, a position with six decimals per
  // part. A class is found without its leading C, and an unknown class leaves an empty value.
  const SCase cases[] = {
      {"Int", "  -12abc", "-12"},
      {"Int", "junk", "0"},
      {"Int", "99999999999", "2147483647"},
      {"Unsigned", "4294967295", "4294967295"},
      {"Unsigned", "-1", "4294967295"},
      {"Angle", "0.1", "0.1"},
      {"Angle", "57.29578", "57.2958"},
      {"Angle", "1e999", "inf"},
      {"Enabled", "2", "1"},
      {"Enabled", "0", "0"},
      {"Greek", "gamma", "Gamma"},
      {"Greek", "B", "Beta"},
      {"Text", " lead", " lead"},
      {"Note", "a note", "a note"},
      {"Position", "1.5,2", "1.500000,2.000000"},
      {"Cell", "-3,7", "-3,7"},
      {"Kind", "TestDerived", "CTestDerived"},
      {"Kind", "CNoSuchClass", ""},
  };
  for (const SCase& c : cases) {
    Parse(c.property, c.input);
    EXPECT_EQ(Text(c.property), c.written) << c.property << " <- " << c.input;
  }
}

TEST_F(ScalarPropertiesTest, BitCoversOnlyItsMask)
{
  // 0x13 is the property's bit 0x10 plus 0x03, which belongs to others. Clearing Visible must
  // leave 0x03.
  m_object.m_bits = 0x13;
  EXPECT_EQ(Text("Visible"), "1");
  Parse("Visible", "0");
  EXPECT_EQ(m_object.m_bits, 0x03u);
  EXPECT_EQ(Find("Visible")->GetBitMask(), 0x10u);
}

TEST_F(ScalarPropertiesTest, FlagsKeepTheUpperBits)
{
  // The low half 0x0005 has bits 0 and 2 set, which are Alpha and Gamma. Beta is bit 1, so parsing
  // it replaces the low half with 0x0002, and an empty text clears it. 0xABCD lies outside the
  // mask 0xFFFF and stays through all of this.
  m_object.m_flags = 0xABCD0005;
  EXPECT_EQ(Text("Greek Flags"), "Alpha,Gamma");
  Parse("Greek Flags", "Beta");
  EXPECT_EQ(m_object.m_flags, 0xABCD0002u);
  Parse("Greek Flags", "");
  EXPECT_EQ(m_object.m_flags, 0xABCD0000u);
  EXPECT_EQ(Text("Greek Flags"), "");
  EXPECT_EQ(Find("Greek Flags")->GetBitMask(), 0xFFFFu);
}

TEST_F(ScalarPropertiesTest, FlagNamesAreNotTrimmed)
{
  // The text is split at the comma alone, so the blank stays part of the second name and the
  // lookup fails.
  EXPECT_EXIT(Parse("Greek Flags", "Alpha, Beta"), testing::ExitedWithCode(255), "Can not find \" Beta\"");
}

TEST_F(ScalarPropertiesTest, UnknownEnumNameIsFatal)
{
  EXPECT_EXIT(Parse("Greek", "Delta"), testing::ExitedWithCode(255), "Can not find \"Delta\"");
}

TEST_F(ScalarPropertiesTest, DisplayUnits)
{
  auto* angle = static_cast<CFloatProperty*>(Find("Angle"));
  // Display text is in degrees and the field holds radians, so 180 is stored as pi. ParseText
  // below does no conversion and stores 180 as it is.
  angle->ParseDisplayText(PropertyTarget(&m_object), "180");
  EXPECT_FLOAT_EQ(m_object.m_angle, 3.1415927f);
  EXPECT_EQ(m_object.m_angle, 3.1415927f);
  angle->ParseText(PropertyTarget(&m_object), "180", nullptr);
  EXPECT_EQ(m_object.m_angle, 180.0f);
  EXPECT_STREQ(angle->GetUnitName(), "Degrees");
  static_cast<CIntProperty*>(Find("Int"))->ParseDisplayText(PropertyTarget(&m_object), "1");
  EXPECT_EQ(m_object.m_int, 0);
  EXPECT_EQ(DegreesUnitConverter().ToDisplay(1.0f), 57.2957763671875f);
}

TEST_F(ScalarPropertiesTest, EmptyCharStringWritesAnEmptyValue)
{
  EXPECT_EQ(Text("Note"), "");
  const std::string text = ObjectToText(&m_object);
  // A null text still gets its line, with nothing after the equals sign.
  EXPECT_NE(text.find("\tNote=\r\n"), std::string::npos);
}

TEST_F(ScalarPropertiesTest, LongStringValueIsCutToTheLineLimit)
{
  m_object.m_text = std::string(5000, 'x').c_str();
  // One character of the buffer is kept for the closing zero.
  EXPECT_EQ(Text("Text").size(), kValueTextSize - 1);
}

// A class whose setters record the values they are given.
class CTestSetters : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestSetters)
public:
  // The setters count their calls, so a test can tell a value that came through a setter from one
  // stored straight into the field.
  void SetCount(int32_t value)
  {
    m_count = value;
    ++m_calls;
  }
  void SetName(const char* value)
  {
    m_name = value;
    ++m_calls;
  }
  int32_t m_count = 0;
  CRefString m_name;
  int m_calls = 0;
};
IMPLEMENT_PERSISTENT(CTestSetters, 1.0f, CPersistentObject)
void CTestSetters::DeclareProperties(CPropertyBuilder<CTestSetters>& p)
{
  p.Int("Count", &CTestSetters::m_count, 1).Setter(&CTestSetters::SetCount);
  p.String("Name", &CTestSetters::m_name).Setter(&CTestSetters::SetName);
}

// A borrowed text is read in place and never freed by the field: a new text
// replaces it, and giving it away hands out a copy the taker owns.
TEST(OwnedTextTest, ABorrowedTextIsReplacedAndGivenAwayAsACopy)
{
  const char block[] = "first\0second";
  COwnedText text;
  // Get is compared by address here, which shows that the text was not copied. The second text
  // starts at offset 6, after the five letters of "first" and their closing zero.
  text.Borrow(block);
  EXPECT_EQ(text.Get(), block);
  text.Borrow(block + 6);
  EXPECT_STREQ(text.Get(), "second");
  char* given = text.Release();
  EXPECT_STREQ(given, "second");
  EXPECT_NE(given, block + 6);
  EXPECT_EQ(text.Get(), nullptr);
  // The copy was made with new[] and is the caller's to free. The field itself is null after
  // Release.
  delete[] given;
  text.Borrow(block);
  text.Set("own");
  EXPECT_STREQ(text.Get(), "own");
  text.Borrow(block);
  EXPECT_EQ(text.Get(), block);
}

TEST(PropertySetterTest, ParsingCallsTheSetterAndBinaryStoresDirectly)
{
  CTestSetters object;
  object.SetPropertyFromText("Count", "21", nullptr);
  EXPECT_EQ(object.m_count, 21);
  object.SetPropertyFromText("Name", "hi", nullptr);
  EXPECT_EQ(object.m_name, "hi");
  EXPECT_EQ(object.m_calls, 2);
  const std::string bytes = ObjectToBinary(&object);
  CTestSetters copy;
  ASSERT_TRUE(ObjectFromBinary(&copy, bytes));
  EXPECT_EQ(copy.m_count, 21);
  EXPECT_EQ(copy.m_name, "hi");
  // Both values arrived without a setter call, so work done in a setter does not happen when an
  // object is read from binary.
  EXPECT_EQ(copy.m_calls, 0);
}

// Defaults over a list that content fills, which this program holds in part.
// Between tests it holds only "!None", which the walk of every class reads back.
CDynamicNameList& ContentList()
{
  static CDynamicNameList list;
  if (list.GetCount() == 0) {
    list.AddName("!None");
  }
  return list;
}
// The function form of the list: Kind asks for it through this getter, while Who holds the address
// of the list itself.
CNamedList* ContentListGetter()
{
  return &ContentList();
}

class CTestContentDefaults : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestContentDefaults)
public:
  // Both fields start with values that no case expects, so a default that was never stored would
  // show.
  int32_t m_kind = -1;
  uint32_t m_who = 0xABCD0000u;
  // Not declared: the walk of every class would reset it.
  int32_t m_strict = -1;
};
IMPLEMENT_PERSISTENT(CTestContentDefaults, 1.0f, CPersistentObject)
void CTestContentDefaults::DeclareProperties(CPropertyBuilder<CTestContentDefaults>& p)
{
  // "Physical" may be absent from the list when the default is set, and this setting turns that
  // from a fatal error into entry zero or a missing flag.
  p.Enum("Kind", &CTestContentDefaults::m_kind, &ContentListGetter, "Physical").DefaultMayBeMissing();
  p.Flags("Who", &CTestContentDefaults::m_who, &ContentList(), "Player,Physical").DefaultMayBeMissing();
}

TEST(ContentDefaultsTest, ANameTheListLacksGivesEntryZeroOrNoFlags)
{
  struct SCase {
    std::vector<const char*> entries;
    int32_t kind;
    uint32_t who;
  };
  // The index of a name is its enum value and also its flag bit. With Enemy, Physical and Player,
  // Physical is 1 and Player is 2, so the flags are 0x2 | 0x4 = 0x6. In the third case Player is
  // missing and only Physical's 0x2 is set.
  const SCase cases[] = {
      {{"!None"}, 0, 0},
      {{"!None", "Energy"}, 0, 0},
      {{"!None", "Physical"}, 1, 0x2},
      {{"Enemy", "Physical", "Player"}, 1, 0x6},
  };
  CDynamicNameList& list = ContentList();
  for (const SCase& c : cases) {
    list.Clear();
    for (const char* entry : c.entries) {
      list.AddName(entry);
    }
    CTestContentDefaults object;
    const CClassInfo* info = CTestContentDefaults::GetStaticClassInfo();
    info->FindProperty("Kind")->SetDefault(PropertyTarget(&object));
    info->FindProperty("Who")->SetDefault(PropertyTarget(&object));
    EXPECT_EQ(object.m_kind, c.kind) << c.entries.size();
    EXPECT_EQ(object.m_who, 0xABCD0000u | c.who) << "the upper bits stay";
  }
  // Puts back the single entry that other tests expect. It also takes "Physical" away again, which
  // the fatal case below needs.
  list.Clear();
  list.AddName("!None");
  CTestContentDefaults object;
  CEnumProperty strict("Strict", CFieldAccess::Of(&CTestContentDefaults::m_strict), 4, &ContentListGetter, 0,
                       "Physical");
  EXPECT_EXIT(strict.SetDefault(PropertyTarget(&object)), testing::ExitedWithCode(255),
              "built-in default of the property \"Strict\"")
      << "without the setting a missing default stays fatal";
}
} // namespace
