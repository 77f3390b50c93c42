// Translated formats are used only when their conversions match the key's.

#include "kit/core/FileTestSupport.h"

#include "core/LocalizedTextTable.h"
#include "core/TranslatedFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
struct SConversionCase {
  const char* format;
  bool accepted;
  // One argument class for each conversion, closed by a semicolon. It is compared only when the
  // format is accepted.
  const char* conversions;
};

TEST(TranslatedFormat, ConversionsAreDescribedByArgumentClass)
{
  // Flags, width and precision leave no trace, and %d and %i share a class. A star takes an int
  // argument of its own, so "%*d" gives "ii;".
  const SConversionCase cases[] = {
      {"plain text", true, ""},
      {"100%% done", true, ""},
      {"%s action deleted.", true, "s;"},
      {"Closing in %d seconds...", true, "i;"},
      {"%i and %5.2f", true, "i;f;"},
      {"%-08lu", true, "lu;"},
      {"%*d", true, "ii;"},
      {"%n", false, ""},
      {"%1$s", false, ""},
      {"%y", false, ""},
      {"ends with %", false, ""},
  };
  for (const SConversionCase& entry : cases) {
    std::string conversions;
    EXPECT_EQ(DescribeFormatConversions(entry.format, conversions), entry.accepted) << entry.format;
    if (entry.accepted) {
      EXPECT_EQ(conversions, entry.conversions) << entry.format;
    }
  }
}

class TranslatedFormatTable : public CFileTest
{
protected:
  void LoadTranslation(const char* key, const char* translation)
  {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream("Local.txt", std::ios::binary)
        << "Header\r\nENGLISH: " << key << "[END]\r\nGERMAN:    " << translation << "[END]\r\n";
    ASSERT_TRUE(LocalizedTextTable().Load("Local.txt"));
  }
};

TEST_F(TranslatedFormatTable, AMatchingTranslationIsUsed)
{
  LoadTranslation("%s action deleted.", "Aktion %s entfernt.");
  EXPECT_STREQ(TranslateFormat("%s action deleted."), "Aktion %s entfernt.");
}

TEST_F(TranslatedFormatTable, ATranslationWithOtherConversionsGivesTheKey)
{
  // In turn: another argument class, one conversion too many, a refused conversion, and none at
  // all. Each would make a printf call read arguments wrongly, so the key is used.
  for (const char* bad : {"%d entfernt.", "%s %s entfernt.", "%n%s", "entfernt."}) {
    LoadTranslation("%s action deleted.", bad);
    EXPECT_STREQ(TranslateFormat("%s action deleted."), "%s action deleted.") << bad;
  }
}
} // namespace
