/*
 * Checks that a property holding a double takes its default, survives the text and binary forms,
 * and refuses a binary copy that has been cut short.
 */
#include "kit/core/ObjectTestHelpers.h"

#include "core/PropertyBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class CDoubleHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CDoubleHolder)
public:
  double m_value = 0.0;
};
IMPLEMENT_PERSISTENT(CDoubleHolder, 1.0f, CPersistentObject)
void CDoubleHolder::DeclareProperties(CPropertyBuilder<CDoubleHolder>& p)
{
  // The default 0.125 differs from the member's initial 0.0, so the test can tell that
  // ResetProperties did the work.
  p.Double("Value", &CDoubleHolder::m_value, 0.125);
}

namespace
{

TEST(DoubleProperty, DefaultsTextAndBinaryKeepTheDoubleWhole)
{
  CDoubleHolder holder;
  holder.ResetProperties();
  EXPECT_EQ(holder.m_value, 0.125);
  holder.m_value = 1234.5;
  const std::string text = ObjectToText(&holder);
  EXPECT_NE(text.find("Value=1234.5"), std::string::npos) << text;

  // "%g" keeps six digits in the text form; the binary form keeps every bit.
  holder.m_value = 0.1;
  const std::string binary = ObjectToBinary(&holder);
  double stored = 0.0;
  ASSERT_GE(binary.size(), 8u);
  // 0.1 has no exact binary form, so passing through a float on the way would change the bits and
  // fail the comparison.
  std::memcpy(&stored, binary.data() + binary.size() - 8, 8);
  EXPECT_EQ(stored, 0.1) << "the last eight bytes are the little-endian double";
  CDoubleHolder read;
  ASSERT_TRUE(ObjectFromBinary(&read, binary));
  EXPECT_EQ(read.m_value, 0.1);

  ObjectFromText(&read, "CDoubleHolder\r\n{\r\n\tValue=-2.5e3\r\n}\r\n");
  EXPECT_EQ(read.m_value, -2500.0);
}

TEST(DoubleProperty, AShortBinaryValueFailsTheRead)
{
  CDoubleHolder holder;
  holder.m_value = 3.0;
  std::string binary = ObjectToBinary(&holder);
  // Takes three of the value's eight bytes away, leaving five.
  binary.resize(binary.size() - 3);
  CDoubleHolder read;
  EXPECT_FALSE(ObjectFromBinary(&read, binary));
}

} // namespace
