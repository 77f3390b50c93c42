#pragma once
// A colour as every drawing path wants it: the 8-bit channels, the packed
// RGB565 pixel for the 16-bit display and a lazily found palette index.

#include <cstdint>

class CColor
{
public:
  // Default construction (InitEmpty): only the flag word is cleared.
  CColor() { InitEmpty(); }
  CColor(int red, int green, int blue, int alpha);

  void InitEmpty() { m_flags = 0; }
  void Set(int red, int green, int blue, int alpha);
  void SetForCurrentPalette(int red, int green, int blue, int alpha);
  void Clear();
  void SetFromPaletteIndex(int index);
  int GetPaletteIndex();
  void CopyFrom(const CColor& other) { *this = other; }

  std::uint8_t GetRed() const { return m_red; }
  std::uint8_t GetGreen() const { return m_green; }
  std::uint8_t GetBlue() const { return m_blue; }
  std::uint8_t GetAlpha() const { return m_alpha; }
  // The second blue, green, red copy (what colour properties read).
  std::uint8_t GetCopyRed() const { return m_red2; }
  std::uint8_t GetCopyGreen() const { return m_green2; }
  std::uint8_t GetCopyBlue() const { return m_blue2; }
  std::uint16_t GetPixel16() const { return m_pixel16; }
  // The four channel bytes as one value, alpha in the top byte.
  std::uint32_t GetBGRA() const;
  std::uint8_t GetCachedPaletteIndex() const { return m_paletteIndex; }
  std::uint32_t GetFlags() const { return m_flags; }

  static constexpr std::uint32_t kGamePaletteFlag = 0x1;

private:
  void StoreChannels(int red, int green, int blue, int alpha);

  std::uint8_t m_blue;
  std::uint8_t m_green;
  std::uint8_t m_red;
  std::uint8_t m_alpha;
  std::uint8_t m_blue2;
  std::uint8_t m_green2;
  std::uint8_t m_red2;
  std::uint16_t m_pixel16;
  std::uint8_t m_paletteIndex;
  std::uint32_t m_flags;
};

extern const CColor kColorBlack; // opaque black
extern const CColor kColorWhite; // opaque white
extern const CColor kColorClear; // transparent black
