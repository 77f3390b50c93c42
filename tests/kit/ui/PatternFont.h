#pragma once
// A font whose glyphs can be told apart in a picture: every character from
// ' ' to '}' is a column of its own width with a bar at the left and a dot
// whose place depends on the code, in white on transparent (value 0).

#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

class CPatternFont : public CFont
{
public:
  explicit CPatternFont(int height = 10)
  {
    const CColor white(255, 255, 255, 255);
    for (unsigned code = GetFirstCode(); code <= GetLastCode(); ++code) {
      auto* glyph = new CFrame;
      const int width = 4 + static_cast<int>(code % 3);
      glyph->Create(width, height, 16);
      glyph->Clear();
      if (code != ' ') {
        glyph->FillRect(CRect(0, 1, 1, height - 1), &white);
        const int dotX = 1 + static_cast<int>(code % static_cast<unsigned>(width - 2));
        const int dotY = 1 + static_cast<int>(code % static_cast<unsigned>(height - 2));
        glyph->PutPixel(dotX, dotY, &white);
      }
      AddFrame(glyph);
    }
  }
};
