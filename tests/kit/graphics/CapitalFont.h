#pragma once
// A fixed-width font of 16-bit glyphs whose capital "H" covers only some of
// its rows (room for accents above, descenders below) and whose other glyphs
// cover them all: where a caption's capitals are centred can be told from
// where its glyphs are. Needs the screen depth at 16 (CScreenDepthScope).

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"

#include <cstdint>
#include <cstring>

class CCapitalFont : public CFont
{
public:
  static constexpr int kCellWidth = 6;

  // "H" covers the rows [inkTop, inkBottom) of height; none when they are equal.
  CCapitalFont(int height, int inkTop, int inkBottom) { Build(height, inkTop, inkBottom); }

  void Build(int height, int inkTop, int inkBottom)
  {
    SetCodeRange(32, 125);
    SetFixedWidth(true);
    const int count = 125 - 32 + 1;
    CFrame image;
    image.Create(kCellWidth * count, height, 32);
    std::memset(image.GetPixelAddress(0, 0), 0, static_cast<std::size_t>(kCellWidth) * count * height * 4);
    for (int glyph = 0; glyph < count; ++glyph) {
      const bool capital = glyph == 'H' - 32;
      for (int y = capital ? inkTop : 0; y < (capital ? inkBottom : height); ++y) {
        for (int x = 1; x < kCellWidth - 1; ++x) {
          std::uint8_t* pixel = image.GetPixelAddress(glyph * kCellWidth + x, y);
          pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
        }
      }
    }
    CFrameLoadSteps steps;
    steps.InsertStep(new CConvertStep(16, false));
    SplitGlyphs(image, &steps);
  }
};
