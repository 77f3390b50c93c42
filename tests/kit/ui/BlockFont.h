#pragma once
// A font of one blank glyph of a chosen height: enough for the toolkit's
// measures (its unit is the height / 5) where no text is drawn.

#include "graphics/Font.h"
#include "graphics/Frame.h"

class CBlockFont : public CFont
{
public:
  explicit CBlockFont(int height, int width = 4)
  {
    auto* glyph = new CFrame;
    glyph->Create(width, height, 16);
    AddFrame(glyph);
  }
};
