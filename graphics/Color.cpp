#include "graphics/Color.h"

#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"

// Built before the entry runs, so their packed pixels use the shift form.
const CColor ColorBlack(0, 0, 0, 255);
const CColor ColorWhite(255, 255, 255, 255);
const CColor ColorClear(0, 0, 0, 0);

CColor::CColor(int r, int g, int b, int a) : paletteIndex(0), flags(0)
{
  Set(r, g, b, a);
}

void CColor::StoreChannels(int r, int g, int b, int a)
{
  red = red2 = static_cast<std::uint8_t>(r);
  green = green2 = static_cast<std::uint8_t>(g);
  blue = blue2 = static_cast<std::uint8_t>(b);
  alpha = static_cast<std::uint8_t>(a);
  pixel16 = PackRGB565(red, green, blue);
}

void CColor::Set(int r, int g, int b, int a)
{
  StoreChannels(r, g, b, a);
  flags |= GamePaletteFlag;
}

void CColor::SetForCurrentPalette(int r, int g, int b, int a)
{
  StoreChannels(r, g, b, a);
  flags &= ~GamePaletteFlag;
}

void CColor::Clear()
{
  blue = green = red = 0;
  alpha = 255;
  blue2 = green2 = red2 = 0;
  pixel16 = 0;
  paletteIndex = 0;
}

void CColor::SetFromPaletteIndex(int index)
{
  std::uint8_t r, g, b;
  GetGamePalette().GetEntry(index & 0xFF, r, g, b);
  StoreChannels(r, g, b, 255);
  paletteIndex = static_cast<std::uint8_t>(index);
  flags |= GamePaletteFlag;
}

int CColor::GetPaletteIndex()
{
  if ((flags & GamePaletteFlag) != 0) {
    paletteIndex = static_cast<std::uint8_t>(GetInverseColorTable().FindNearest(red2, green2, blue2, 0, 256));
  } else {
    paletteIndex = static_cast<std::uint8_t>(GetGamePalette().FindNearest(red2, green2, blue2, 1, 256));
  }
  return paletteIndex;
}

std::uint32_t CColor::GetBGRA() const
{
  return static_cast<std::uint32_t>(blue) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(alpha) << 24;
}
