/*
 * Checks that the text and binary forms of a color property carry three channels in opposite
 * orders and leave alpha out, with one object going through both.
 */
#include "graphics/ColorProperty.h"

#include "core/ObjectBinary.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class CTestTinted : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestTinted)
public:
  CColor m_tint;
};
IMPLEMENT_PERSISTENT(CTestTinted, 1.0f, CPersistentObject)
void CTestTinted::DeclareProperties(CPropertyBuilder<CTestTinted>& p)
{
  AddColorProperty(p, "Tint", &CTestTinted::m_tint);
}

TEST(ColorPropertyTest, TextAndBinaryForms)
{
  CTestTinted object;
  object.ResetProperties();
  EXPECT_EQ(object.m_tint.GetAlpha(), 255);
  object.SetPropertyFromText("Tint", "10,20,30", nullptr);
  char buffer[kValueTextSize];
  CTestTinted::GetStaticClassInfo()->FindProperty("Tint")->ValueToText(PropertyTarget(&object), buffer);
  EXPECT_STREQ(buffer, "10,20,30");
  EXPECT_EQ(object.m_tint.GetAlpha(), 255);

  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, true);
  WriteObjectBinary(&object, file);
  auto* stream = static_cast<CMemoryStream*>(file.GetStream());
  const std::string bytes(reinterpret_cast<const char*>(stream->GetData()), static_cast<size_t>(stream->GetSize()));
  // The first 8 bytes are skipped and the rest must be exactly three: 30, 20 and 10 as 1E 14 0A,
  // the text's order reversed, with no byte for alpha.
  EXPECT_EQ(bytes.substr(8), std::string("\x1E\x14\x0A", 3));
}
} // namespace
