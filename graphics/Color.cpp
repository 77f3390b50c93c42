/*
 * Keeps a colour's channels, their second copy and the packed pixel in step by writing them
 * together in StoreChannels. The flag set by the setters decides which table GetPaletteIndex
 * searches, and that search reads the second copy.
 */
#include "graphics/Color.h"

#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"

// Built before the entry runs, so their packed pixels use the shift form.
const CColor kColorBlack(0, 0, 0, 255);
const CColor kColorWhite(255, 255, 255, 255);
const CColor kColorClear(0, 0, 0, 0);

// The flags start at 0 because Set only ors its bit in.
CColor::CColor(int r, int g, int b, int a) : m_paletteIndex(0), m_flags(0)
{
  Set(r, g, b, a);
}

void CColor::StoreChannels(int r, int g, int b, int a)
{
  // Channels are narrowed, not clamped: 256 becomes 0. The pixel is packed once, with the packing
  // form in effect at that moment.
  m_red = m_red2 = static_cast<std::uint8_t>(r);
  m_green = m_green2 = static_cast<std::uint8_t>(g);
  m_blue = m_blue2 = static_cast<std::uint8_t>(b);
  m_alpha = static_cast<std::uint8_t>(a);
  m_pixel16 = PackRGB565(m_red, m_green, m_blue);
}

void CColor::Set(int r, int g, int b, int a)
{
  StoreChannels(r, g, b, a);
  m_flags |= kGamePaletteFlag;
}

void CColor::SetForCurrentPalette(int r, int g, int b, int a)
{
  StoreChannels(r, g, b, a);
  m_flags &= ~kGamePaletteFlag;
}

void CColor::Clear()
{
  // The flags stay as they were, so a later index search uses the same table as before.
  m_blue = m_green = m_red = 0;
  m_alpha = 255;
  m_blue2 = m_green2 = m_red2 = 0;
  m_pixel16 = 0;
  m_paletteIndex = 0;
}

void CColor::SetFromPaletteIndex(int index)
{
  std::uint8_t r, g, b;
  GetGamePalette().GetEntry(index & 0xFF, r, g, b);
  StoreChannels(r, g, b, 255);
  m_paletteIndex = static_cast<std::uint8_t>(index);
  m_flags |= kGamePaletteFlag;
}

int CColor::GetPaletteIndex()
{
  // Searches anew on each call and overwrites the stored index.
  if ((m_flags & kGamePaletteFlag) != 0) {
    m_paletteIndex = static_cast<std::uint8_t>(GetInverseColorTable().FindNearest(m_red2, m_green2, m_blue2, 0, 256));
  } else {
    m_paletteIndex = static_cast<std::uint8_t>(GetGamePalette().FindNearest(m_red2, m_green2, m_blue2, 1, 256));
  }
  return m_paletteIndex;
}

std::uint32_t CColor::GetBGRA() const
{
  return static_cast<std::uint32_t>(m_blue) | static_cast<std::uint32_t>(m_green) << 8 |
         static_cast<std::uint32_t>(m_red) << 16 | static_cast<std::uint32_t>(m_alpha) << 24;
}
