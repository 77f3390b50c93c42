#pragma once
// The screen's stand-ins for the default copy blitter: they brighten or
// darken what is drawn into the display by a level, and on RGB555 displays
// turn the game's RGB565 pixels into the display's layout. One static
// instance each, without a registry name:
//   NeutralScreenBlitter  RGB555, converts only
//   BrightenBlitter       RGB555, converts and brightens
//   DarkenBlitter         RGB555, converts and darkens
//   BrightenBlitter565    RGB565, brightens
//   DarkenBlitter565      RGB565, darkens
// Shares of a level n (0..255): L5 = n >> 3 for 5-bit channels, L6 = n >> 2
// for the 6-bit green. Brightening saturates each channel, darkening stops at
// 0. Sources: 8, 16 and 24 plain (only 16-bit pixels get the effect) and
// 16-bit byte runs (the effect on opaque pixels at alpha 1.0).
//
// The "MMX" routines (SSE2) work on groups of four pixels from the
// destination's first 8-byte boundary; on RGB555 displays they brighten the
// 6-bit green before dropping its low bit, where the plain form drops it
// first, so the two forms may differ there by one step.

#include "graphics/Blitter.h"

#include <cstdint>

enum class EScreenLayout { Rgb555, Rgb565 };
enum class EBrightnessEffect { Neutral, Brighten, Darken };

class CBrightnessBlitter : public CBlitter
{
public:
  CBrightnessBlitter(EScreenLayout layout, EBrightnessEffect effect, bool useMmx);
  ~CBrightnessBlitter() override;

  // Stores 0 below 0 and 255 above 254.
  void SetBrightnessLevel(int level);
  int GetBrightnessLevel() const { return m_level; }
  int GetShare5() const { return m_share5; }
  int GetShare6() const { return m_share6; }
  EScreenLayout GetLayout() const { return m_layout; }
  EBrightnessEffect GetEffect() const { return m_effect; }

  // One RGB565 source pixel through the effect, plain form and MMX form.
  std::uint16_t ApplyPlain(std::uint16_t pixel) const;
  std::uint16_t ApplyMmx(std::uint16_t pixel) const;
  // A row of count source pixels into dest in the form the blitter chose
  // (plain, or MMX from the destination's 8-byte boundary).
  void ApplyRow(std::uint16_t* dest, const std::uint8_t* source, int count) const;

private:
  EScreenLayout m_layout;
  EBrightnessEffect m_effect;
  bool m_useMmx;
  std::int32_t m_level = 0;
  std::int32_t m_share5 = 0;
  std::int32_t m_share6 = 0;
};

// RGB565 to RGB555: red and blue kept, green loses its lowest bit.
inline std::uint16_t ConvertRgb565To555(std::uint16_t pixel)
{
  return static_cast<std::uint16_t>(((pixel >> 1) & 0x7FE0) | (pixel & 0x1F));
}

CBrightnessBlitter& NeutralScreenBlitter();
CBrightnessBlitter& BrightenBlitter();
CBrightnessBlitter& DarkenBlitter();
CBrightnessBlitter& BrightenBlitter565();
CBrightnessBlitter& DarkenBlitter565();

// The blitter the screen draws with in place of the default copy blitter at a
// brightness times fade factor, with the level set; the default copy blitter
// itself when nothing changes on an RGB565 display.
CBlitter& ChooseScreenBlitter(float brightness, float fadeFactor, bool rgb565);
