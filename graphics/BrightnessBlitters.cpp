/*
 * Copies frame pixels to a 16-bit display while raising or lowering each channel by a share of a
 * brightness level, converting to RGB555 where the display needs it. ChooseScreenBlitter turns a
 * brightness factor into a level, stores it in a static blitter and returns that blitter. The
 * constructor registers the routines by source format; the 16-bit ones cast the blitter back and
 * pass opaque pixels to ApplyRow, which combines ApplyPlain with ApplyVector. The static instances
 * are shared, so a level stays in force until SetBrightnessLevel is called on the same one again.
 */
#include "graphics/BrightnessBlitters.h"

#include "graphics/Blend16.h"
#include "graphics/BlitRoutines.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"

#include <algorithm>
#include <cstring>

using namespace BlitRoutines;

namespace
{

inline std::uint16_t Read16(const std::uint8_t* p)
{
  // Copying the bytes keeps the read valid when the source pointer is not 2-byte aligned.
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Scales 0..255 to 0..31, rounding to nearest in integers: 4 gives 503 / 510 = 0, 5 gives 565 /
// 510 = 1 and 255 gives 31.
inline std::uint32_t Round5(std::uint32_t v)
{
  return (v * 62 + 255) / 510;
}

// The cast is unchecked; it relies on the calling routines being registered by
// CBrightnessBlitter's own constructor.
CBrightnessBlitter& Self(CBlitter* blitter)
{
  return *static_cast<CBrightnessBlitter*>(blitter);
}

// The MMX form on eight pixels: channels at the top of 16-bit words, shares
// added or subtracted with unsigned saturation, all in RGB565.
__m128i ApplyVector(__m128i p, int share5, int share6, EBrightnessEffect effect, bool to555)
{
  if (effect != EBrightnessEffect::Neutral) {
    // With each channel at the top of its word, the word's saturation limit is also the channel's.
    // Red 30 plus a share of 5 is 0xF000 + 0x2800, which saturates to 0xFFFF and is masked to
    // 0xF800, that is 31.
    const __m128i red = _mm_and_si128(p, _mm_set1_epi16(static_cast<short>(0xF800)));
    const __m128i green = _mm_slli_epi16(_mm_and_si128(p, _mm_set1_epi16(0x07E0)), 5);
    const __m128i blue = _mm_slli_epi16(p, 11);
    const __m128i s5 = _mm_set1_epi16(static_cast<short>(share5 << 11));
    const __m128i s6 = _mm_set1_epi16(static_cast<short>(share6 << 10));
    __m128i r, g, b;
    if (effect == EBrightnessEffect::Brighten) {
      r = _mm_adds_epu16(red, s5);
      g = _mm_adds_epu16(green, s6);
      b = _mm_adds_epu16(blue, s5);
    } else {
      r = _mm_subs_epu16(red, s5);
      g = _mm_subs_epu16(green, s6);
      b = _mm_subs_epu16(blue, s5);
    }
    // Saturating to 0xFFFF also sets bits below the channel, so red and green are masked before
    // merging; blue sheds them in its shift by 11.
    p = _mm_or_si128(_mm_or_si128(_mm_and_si128(r, _mm_set1_epi16(static_cast<short>(0xF800))),
                                  _mm_srli_epi16(_mm_and_si128(g, _mm_set1_epi16(static_cast<short>(0xFC00))), 5)),
                     _mm_srli_epi16(b, 11));
  }
  if (to555) {
    // The shift puts green's lowest bit on top of blue's field; the 0x7FE0 mask removes it there.
    p = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(p, 1), _mm_set1_epi16(0x7FE0)),
                     _mm_and_si128(p, _mm_set1_epi16(0x1F)));
  }
  return p;
}

void Plain8To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  // The table already holds RGB555 values, so these pixels need no conversion; the brightness
  // level is not applied to them.
  const std::uint32_t* colours = GetPalette15Table();
  ForEachPixel<1, 2>(source, s, dest, d, [&](const std::uint8_t* sp, std::uint8_t* dp) {
    const auto v = static_cast<std::uint16_t>(colours[*sp]);
    std::memcpy(dp, &v, 2);
  });
}

void Plain24To555(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  ForEachPixel<3, 2>(source, s, dest, d, [](const std::uint8_t* sp, std::uint8_t* dp) {
    // The source bytes are in the order blue, green, red.
    const auto v = static_cast<std::uint16_t>((Round5(sp[2]) << 10) | (Round5(sp[1]) << 5) | Round5(sp[0]));
    std::memcpy(dp, &v, 2);
  });
}

void Plain16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  AtFullAlpha(blitter);
  const CBrightnessBlitter& self = Self(blitter);
  const int width = d.right - d.left;
  // Every row gets its own ApplyRow call because the destination's alignment can differ from row
  // to row. The size comes from the destination rectangle; the source rectangle gives only the
  // starting point.
  for (int row = 0; row < d.bottom - d.top; ++row) {
    self.ApplyRow(reinterpret_cast<std::uint16_t*>(PixelAt(dest, d.left, d.top + row, 2)),
                  PixelAt(source, s.left, s.top + row, 2), width);
  }
}

void BrightRunLength16To16(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d,
                           CBlitter* blitter)
{
  const bool mmx = HasMmx();
  if (blitter->GetAlpha() != 1.0f) {
    // Below full alpha everything is blended as the plain copy blends it.
    (mmx ? BlitRoutines::RunLength16To16Mmx : BlitRoutines::RunLength16To16)(source, s, dest, d, blitter);
    return;
  }
  const CBrightnessBlitter& self = Self(blitter);
  const SpanCopyAlphaRoutine translucent = mmx ? SpanGeneral::kCopyAlphaMmx : SpanGeneral::kCopyAlpha;
  auto destPixel = [&](int y, int x) { return reinterpret_cast<std::uint16_t*>(PixelAt(dest, x, y, 2)); };
  // Opaque runs take the brightness effect; runs that carry alpha values go to the general
  // blending span without it.
  WalkByteRunSource(
      source, s, d,
      [&](int y, int x, const std::uint8_t* pixels, int count) { self.ApplyRow(destPixel(y, x), pixels, count); },
      [&](int y, int x, const std::uint8_t* pixels, int count, const std::uint8_t* alpha) {
        translucent(destPixel(y, x), pixels, alpha, static_cast<std::uint32_t>(count));
      });
}

} // namespace

CBrightnessBlitter::CBrightnessBlitter(EScreenLayout layout, EBrightnessEffect effect, bool useMmx)
    : m_layout(layout), m_effect(effect), m_useMmx(useMmx)
{
  // Only RGB555 needs its own 8- and 24-bit routines; on RGB565 the common conversions already
  // produce the display's layout.
  if (layout == EScreenLayout::Rgb555) {
    AddRoutine(8, 0, 16, 0, Plain8To16);
    AddRoutine(24, 0, 16, 0, Plain24To555);
  } else {
    AddRoutine(8, 0, 16, 0, BlitRoutines::Convert8To16);
    AddRoutine(24, 0, 16, 0, BlitRoutines::Convert24To16);
  }
  AddRoutine(16, 0, 16, 0, Plain16To16);
  AddRoutine(16, 2, 16, 0, BrightRunLength16To16);
}

CBrightnessBlitter::~CBrightnessBlitter() = default;

void CBrightnessBlitter::SetBrightnessLevel(int level)
{
  // Both shares are derived here so that drawing need not repeat it. Level 20 gives 20 >> 3 = 2
  // for 5-bit channels and 20 >> 2 = 5 for 6-bit green.
  m_level = level < 0 ? 0 : level > 254 ? 255 : level;
  m_share5 = m_level >> 3;
  m_share6 = m_level >> 2;
}

std::uint16_t CBrightnessBlitter::ApplyPlain(std::uint16_t p) const
{
  if (m_layout == EScreenLayout::Rgb555) {
    // Converting first leaves green with 5 bits, so it takes m_share5 like the others. With green
    // 33 at level 12 this gives 16 + 1 = 17, while the vector form gives (33 + 3) >> 1 = 18.
    const std::uint16_t q = ConvertRgb565To555(p);
    if (m_effect == EBrightnessEffect::Neutral) {
      return q;
    }
    int r = q >> 10, g = (q >> 5) & 31, b = q & 31;
    if (m_effect == EBrightnessEffect::Brighten) {
      r = std::min(r + m_share5, 31);
      g = std::min(g + m_share5, 31);
      b = std::min(b + m_share5, 31);
    } else {
      r = std::max(r - m_share5, 0);
      g = std::max(g - m_share5, 0);
      b = std::max(b - m_share5, 0);
    }
    return static_cast<std::uint16_t>((r << 10) | (g << 5) | b);
  }
  // A neutral effect matches neither branch below, so the pixel is repacked unchanged.
  int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  if (m_effect == EBrightnessEffect::Brighten) {
    r = std::min(r + m_share5, 31);
    g = std::min(g + m_share6, 63);
    b = std::min(b + m_share5, 31);
  } else if (m_effect == EBrightnessEffect::Darken) {
    r = std::max(r - m_share5, 0);
    g = std::max(g - m_share6, 0);
    b = std::max(b - m_share5, 0);
  }
  return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

std::uint16_t CBrightnessBlitter::ApplyMmx(std::uint16_t p) const
{
  // All lanes hold the same pixel, so reading lane 0 gives the result the vector path would store.
  const __m128i v = ApplyVector(_mm_set1_epi16(static_cast<short>(p)), m_share5, m_share6, m_effect,
                                m_layout == EScreenLayout::Rgb555);
  return static_cast<std::uint16_t>(_mm_extract_epi16(v, 0));
}

void CBrightnessBlitter::ApplyRow(std::uint16_t* dest, const std::uint8_t* source, int count) const
{
  // The index runs on through all the loops, so each pixel is written once. For 17 pixels starting
  // 2 bytes past a boundary: 3 plain, 8 and 4 as vectors, then 2 plain.
  int i = 0;
  if (m_useMmx) {
    // Plain up to the destination's first 8-byte boundary, then groups of
    // four (eight at a time where they fit), the rest plain.
    while (i < count && (reinterpret_cast<std::uintptr_t>(dest + i) & 7) != 0) {
      dest[i] = ApplyPlain(Read16(source + 2 * i));
      ++i;
    }
    const bool to555 = m_layout == EScreenLayout::Rgb555;
    // The destination is only known to be on an 8-byte boundary here, not a 16-byte one.
    for (; i + 8 <= count; i += 8) {
      Store8Pixels(dest + i, ApplyVector(Load8Pixels(source + 2 * i), m_share5, m_share6, m_effect, to555));
    }
    // At most seven pixels remain, so one group of four is enough.
    if (i + 4 <= count) {
      Store4Pixels(dest + i, ApplyVector(Load4Pixels(source + 2 * i), m_share5, m_share6, m_effect, to555));
      i += 4;
    }
  }
  for (; i < count; ++i) {
    dest[i] = ApplyPlain(Read16(source + 2 * i));
  }
}

CBrightnessBlitter& NeutralScreenBlitter()
{
  // Built on the first call, which also fixes the HasMmx choice for the rest of the run.
  static CBrightnessBlitter blitter(EScreenLayout::Rgb555, EBrightnessEffect::Neutral, HasMmx());
  return blitter;
}

CBrightnessBlitter& BrightenBlitter()
{
  static CBrightnessBlitter blitter(EScreenLayout::Rgb555, EBrightnessEffect::Brighten, HasMmx());
  return blitter;
}

CBrightnessBlitter& DarkenBlitter()
{
  static CBrightnessBlitter blitter(EScreenLayout::Rgb555, EBrightnessEffect::Darken, HasMmx());
  return blitter;
}

CBrightnessBlitter& BrightenBlitter565()
{
  static CBrightnessBlitter blitter(EScreenLayout::Rgb565, EBrightnessEffect::Brighten, HasMmx());
  return blitter;
}

CBrightnessBlitter& DarkenBlitter565()
{
  static CBrightnessBlitter blitter(EScreenLayout::Rgb565, EBrightnessEffect::Darken, HasMmx());
  return blitter;
}

CBlitter& ChooseScreenBlitter(float brightness, float fadeFactor, bool rgb565)
{
  // Brightening counts 128 levels per unit and darkening 256, so a product of 0 reaches full
  // black. A product of 1.5 gives level 64; 0.5 gives -64 first and then -128, which darkens by
  // 128.
  const float x = fadeFactor * brightness - 1.0f;
  int level = static_cast<int>(x * 128.0f);
  if (level < 0) {
    level = static_cast<int>(x * 256.0f);
  }
  // These are the lowest levels with a visible share: 8 >> 3 = 1 on RGB555, and 4 >> 2 = 1 for
  // green on RGB565.
  const int threshold = rgb565 ? 4 : 8;
  CBrightnessBlitter* chosen = nullptr;
  if (level >= threshold) {
    chosen = rgb565 ? &BrightenBlitter565() : &BrightenBlitter();
    chosen->SetBrightnessLevel(level);
  } else if (-level >= threshold) {
    chosen = rgb565 ? &DarkenBlitter565() : &DarkenBlitter();
    chosen->SetBrightnessLevel(-level);
  } else if (!rgb565) {
    // RGB555 needs a converting blitter even when the brightness does not change.
    chosen = &NeutralScreenBlitter();
  }
  if (chosen == nullptr) {
    return DefaultBlitter();
  }
  return *chosen;
}
