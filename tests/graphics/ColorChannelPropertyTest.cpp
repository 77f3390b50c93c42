/*
 * Checks that a color channel property over a plain 32-bit unsigned field adds a range and a kind
 * of its own, yet reads and writes like an ordinary unsigned property. Two small persistent
 * classes declare such properties, and the tests reach them by name through the class info or
 * through whole-object reads and writes. Declared defaults arrive only with ResetProperties; until
 * then the fields hold their initial 0.
 */
#include "graphics/ColorChannelProperty.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// A channel beside a plain unsigned field: the two kinds must read and write alike.
class CTestGlow : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestGlow)
public:
  std::uint32_t m_red = 0;
  std::uint32_t m_count = 0;
};
IMPLEMENT_PERSISTENT(CTestGlow, 1.0f, CPersistentObject)
void CTestGlow::DeclareProperties(CPropertyBuilder<CTestGlow>& p)
{
  // The part before the slash becomes the group, so lookups use "Red" alone. The default 200
  // differs from the initial 0, which shows that a reset applied it.
  AddColorChannelProperty(p, "Glow/Red", &CTestGlow::m_red, 200);
  p.Unsigned("Count", &CTestGlow::m_count);
}

// Only a channel, so that its binary value is the last four bytes written.
class CTestChannelOnly : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestChannelOnly)
public:
  std::uint32_t m_blue = 0;
};
IMPLEMENT_PERSISTENT(CTestChannelOnly, 1.0f, CPersistentObject)
void CTestChannelOnly::DeclareProperties(CPropertyBuilder<CTestChannelOnly>& p)
{
  AddColorChannelProperty(p, "Blue", &CTestChannelOnly::m_blue);
}

CProperty* Property(const char* name)
{
  return CTestGlow::GetStaticClassInfo()->FindProperty(name);
}

std::string Text(CTestGlow& object, const char* name)
{
  char buffer[kValueTextSize];
  Property(name)->ValueToText(PropertyTarget(&object), buffer);
  return buffer;
}

TEST(ColorChannelProperty, DeclaresTheRangeOfOneChannelAndItsDefault)
{
  auto* channel = dynamic_cast<CColorChannelProperty*>(Property("Red"));
  ASSERT_NE(channel, nullptr);
  EXPECT_STREQ(channel->GetGroup(), "Glow");
  EXPECT_EQ(channel->GetMinimum(), 0);
  EXPECT_EQ(channel->GetMaximum(), 255);
  CTestGlow object;
  object.ResetProperties();
  EXPECT_EQ(object.m_red, 200u);

  const std::unique_ptr<CProperty> clone(channel->Clone());
  auto* clonedChannel = dynamic_cast<CColorChannelProperty*>(clone.get());
  ASSERT_NE(clonedChannel, nullptr) << "a clone keeps its kind";
  EXPECT_EQ(clonedChannel->GetMaximum(), 255);
}

TEST(ColorChannelProperty, TextFormIsTheUnsignedOne)
{
  // Leading blanks are skipped and reading stops at the first non-digit, so "  42abc" gives 42;
  // text without a number gives 0. "-1" wraps to 2^32 - 1.
  struct SCase {
    const char* input;
    const char* written;
  };
  // The range is declared, not enforced: a value beyond it is kept as read.
  const SCase cases[] = {
      {"17", "17"}, {"  42abc", "42"}, {"255", "255"}, {"300", "300"}, {"-1", "4294967295"}, {"junk", "0"},
  };
  for (const SCase& c : cases) {
    CTestGlow object;
    object.ResetProperties();
    object.SetPropertyFromText("Red", c.input, nullptr);
    object.SetPropertyFromText("Count", c.input, nullptr);
    EXPECT_EQ(Text(object, "Red"), c.written) << c.input;
    EXPECT_EQ(Text(object, "Red"), Text(object, "Count")) << c.input;
  }
}

TEST(ColorChannelProperty, BinaryFormIsFourLittleEndianBytes)
{
  CTestChannelOnly written;
  written.ResetProperties();
  // 0x12C is 300, beyond 255, so the second byte is not zero and the byte order shows.
  written.m_blue = 0x12C;
  const std::string bytes = ObjectToBinary(&written);
  ASSERT_GE(bytes.size(), 4u);
  // The explicit length keeps the two zero bytes, at which a string built from the literal alone
  // would end.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x2C\x01\x00\x00", 4));

  CTestChannelOnly read;
  read.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&read, bytes));
  EXPECT_EQ(read.m_blue, 0x12Cu);
  CTestChannelOnly cut;
  cut.ResetProperties();
  EXPECT_FALSE(ObjectFromBinary(&cut, bytes.substr(0, bytes.size() - 1))) << "a short value is refused";
}

TEST(ColorChannelProperty, TextRoundTripAndCopy)
{
  CTestGlow source;
  source.ResetProperties();
  // 77 is neither the initial 0 nor the default 200, so finding it later proves the value was
  // carried over.
  source.m_red = 77;
  CTestGlow read;
  ObjectFromText(&read, ObjectToText(&source));
  EXPECT_EQ(read.m_red, 77u);

  CTestGlow copy;
  copy.ResetProperties();
  copy.CopyPropertiesFrom(source);
  EXPECT_EQ(copy.m_red, 77u);
}

TEST(ColorChannelProperty, ServesAsAnArrayElement)
{
  // An element works on the address of a bare value, with no object around it.
  const std::unique_ptr<CProperty> element(ColorChannelElement("Channel", 9));
  EXPECT_EQ(element->ElemSize(), 4u);
  std::uint32_t value = 0;
  element->SetDefault(&value);
  EXPECT_EQ(value, 9u);
  element->ParseText(&value, "128", nullptr);
  char buffer[kValueTextSize];
  element->ValueToText(&value, buffer);
  EXPECT_STREQ(buffer, "128");
}

} // namespace
