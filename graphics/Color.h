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

  void InitEmpty() { flags = 0; }
  void Set(int red, int green, int blue, int alpha);
  void SetForCurrentPalette(int red, int green, int blue, int alpha);
  void Clear();
  void SetFromPaletteIndex(int index);
  int GetPaletteIndex();
  void CopyFrom(const CColor& other) { *this = other; }

  std::uint8_t GetRed() const { return red; }
  std::uint8_t GetGreen() const { return green; }
  std::uint8_t GetBlue() const { return blue; }
  std::uint8_t GetAlpha() const { return alpha; }
  // The second blue, green, red copy (what colour properties read).
  std::uint8_t GetCopyRed() const { return red2; }
  std::uint8_t GetCopyGreen() const { return green2; }
  std::uint8_t GetCopyBlue() const { return blue2; }
  std::uint16_t GetPixel16() const { return pixel16; }
  // The four channel bytes as one value, alpha in the top byte.
  std::uint32_t GetBGRA() const;
  std::uint8_t GetCachedPaletteIndex() const { return paletteIndex; }
  std::uint32_t GetFlags() const { return flags; }

  static constexpr std::uint32_t GamePaletteFlag = 0x1;

private:
  void StoreChannels(int red, int green, int blue, int alpha);

  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t alpha;
  std::uint8_t blue2;
  std::uint8_t green2;
  std::uint8_t red2;
  std::uint16_t pixel16;
  std::uint8_t paletteIndex;
  std::uint32_t flags;
};

extern const CColor ColorBlack; // opaque black
extern const CColor ColorWhite; // opaque white
extern const CColor ColorClear; // transparent black
