// A file read into an existing object passes only when it holds the whole
// text of one: the reader takes what lines it can, so damage would otherwise
// look like a file of defaults.
#include "kit/core/ObjectTestHelpers.h"

#include "core/PropertyBuilder.h"
#include "core/WholeObjectText.h"

#include <gtest/gtest.h>

#include <string>

class CWholeTextHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CWholeTextHolder)
public:
  int m_value = 0;
};
IMPLEMENT_PERSISTENT(CWholeTextHolder, 1.0f, CPersistentObject)
void CWholeTextHolder::DeclareProperties(CPropertyBuilder<CWholeTextHolder>& p)
{
  p.Int("Value", &CWholeTextHolder::m_value, 3);
}

namespace
{

struct SWholeTextCase {
  const char* name;
  std::string text;
  bool whole;
  int value; // what the object holds afterwards
};

void PrintTo(const SWholeTextCase& c, std::ostream* out)
{
  *out << c.name;
}

class WholeObjectText : public testing::TestWithParam<SWholeTextCase>
{
};

TEST_P(WholeObjectText, PassesOnlyAWholeObject)
{
  const SWholeTextCase& c = GetParam();
  CWholeTextHolder holder;
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(c.text), kOpenRead, true);
  EXPECT_EQ(ReadWholeObjectText(&holder, file), c.whole);
  EXPECT_EQ(holder.m_value, c.value);
}

const SWholeTextCase kCases[] = {
    {"ClassLineAndBlock", "CWholeTextHolder\r\n{\r\n\tValue=7\r\n}\r\n", true, 7},
    {"ClassNameWithoutItsC", "WholeTextHolder\r\n{\r\n\tValue=8\r\n}\r\n", true, 8},
    {"BlockAlone", "{\r\n\tValue=9\r\n}\r\n", true, 9},
    {"CutInsideTheBlock", "CWholeTextHolder\r\n{\r\n\tValue=5\r\n", false, 5},
    {"AnotherClassNamed", "CSomethingElse\r\n{\r\n\tValue=6\r\n}\r\n", false, 6},
    {"Empty", "", false, 3},
    {"RandomBytes", std::string("\x8f\x12Z\x01\xfe=\x7f\r\n\x03\x99}\x04", 13), false, 3},
};

INSTANTIATE_TEST_SUITE_P(Files, WholeObjectText, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SWholeTextCase>& info) { return info.param.name; });

} // namespace
