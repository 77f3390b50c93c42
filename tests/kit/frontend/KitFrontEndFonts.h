#pragma once
// The fonts the front-end screens look up by name, each a pattern font
// written to the cache of the test's folder and named in the global font
// table (emptied again by the menu game's interface fonts, or by the test).

#include "kit/ui/PatternFont.h"

#include "graphics/Font.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <string>

inline void InstallFrontEndFonts(int height = 10)
{
  CPatternFont font(height);
  // Sorted, as a table filled from a folder is.
  const char* names[] = {"Courier",          "Davudu Vuda", "Orvane Small",
                         "Orvane Small Red", "Small Blue",  "Zerava Vadodedad"};
  for (const char* name : names) {
    ASSERT_TRUE(WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str()));
  }
  GetFontTable().SetEntries(names, static_cast<int>(std::size(names)));
}
