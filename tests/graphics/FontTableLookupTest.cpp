/*
 * Checks how a font table looks names up: letter case is ignored, and an unknown or null name
 * falls back to entry 0. Load is overridden so that entries get fresh fonts without reading files.
 */
#include "graphics/Font.h"

#include <gtest/gtest.h>

namespace
{

// A table whose fonts are made empty instead of read from files.
class CMadeFontTable : public CFontTable
{
public:
  // The new font is both returned and stored through entryObject, so the two refer to one object.
  CPersistentObject* Load(const char*, const char*, CPersistentObject** entryObject) override
  {
    auto* font = new CFont();
    *entryObject = font;
    return font;
  }
};

struct SLookupCase {
  const char* name;
  int entry;
};

TEST(FontTableLookup, AMissingFontNameGivesTheFirstFont)
{
  CMadeFontTable table;
  const char* names[] = {"Courier", "Small Blue", "Title"};
  table.SetEntries(names, 3);
  const SLookupCase cases[] = {
      {"small blue", 1}, {"TITLE", 2}, {"Courier", 0}, {"DebugFont", 0}, {"", 0}, {nullptr, 0},
  };
  for (const SLookupCase& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(none)");
    CFont* font = table.FindFontOrFirst(c.name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, table.GetFont(c.entry));
  }
}

TEST(FontTableLookup, AnEmptyTableHasNoFont)
{
  CMadeFontTable table;
  // With no entries set there is no entry 0 to fall back on.
  EXPECT_EQ(table.FindFontOrFirst("DebugFont"), nullptr);
}

} // namespace
