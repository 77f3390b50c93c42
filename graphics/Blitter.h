#pragma once
// The drawing operation between two frames. A blitter holds one routine per
// pair of source and destination layouts (depth and encoding) and hands the
// frame the routine that fits; it also carries an opacity and a lookup table.
// Blitter kinds fill the table in their constructors.

#include "graphics/PaletteValue.h"
#include "graphics/Rect.h"

#include <cstdint>
#include <vector>

class CBlitter;
class CFrameInterface;
class CStream;

// source frame, source rectangle, destination frame, destination rectangle,
// the blitter that chose the routine (alpha, level, palette value).
using BlitRoutine = void (*)(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* dest,
                             const CRect& destRect, CBlitter* blitter);

struct SBlitRoutineEntry {
  std::uint32_t sourceDepth;
  std::uint32_t sourceEncoding;
  std::uint32_t destDepth;
  std::uint32_t destEncoding;
  BlitRoutine routine;
};

// Row of the level scaling table for the level of the blitter that is
// drawing: entry x = floor(x * level / 255), entry 255 = the level. Set by
// routines that draw at an alpha other than 1.0; read by the row decoders and
// span routines.
extern const std::uint32_t* g_currentLevelRow;
// Points CurrentLevelRow at the row of the blitter's level.
void SetCurrentLevelRow(const CBlitter& blitter);

class CBlitter
{
public:
  CBlitter() = default;
  virtual ~CBlitter() = 0;
  CBlitter(const CBlitter&) = delete;
  CBlitter& operator=(const CBlitter&) = delete;

  virtual BlitRoutine FindRoutine(const CFrameInterface& source, const CFrameInterface& dest);
  virtual CPaletteValue* GetPaletteValue() { return &m_paletteValue; }
  // False for blitters that draw a source rectangle into a destination
  // rectangle of another size (the scaling blitters).
  virtual bool KeepsSourceSize() const { return true; }
  // True for blitters that repeat their source over the destination
  // rectangle: the source rectangle only says where inside the source the
  // first pixel is taken, so the frame clips the destination alone.
  virtual bool TilesSource() const { return false; }
  // The alpha record the recording frame keeps with a recorded draw: the
  // alpha as a 32-bit float; blitters with more drawing state add theirs.
  virtual void WriteAlpha(CStream& stream) const;
  virtual void ReadAlpha(CStream& stream);

  void AddRoutine(std::uint32_t sourceDepth, std::uint32_t sourceEncoding, std::uint32_t destDepth,
                  std::uint32_t destEncoding, BlitRoutine routine);
  // Stores the opacity (clamped to 0..1) and its level, alpha x 255 rounded
  // to the nearest integer, ties to even.
  void SetAlpha(float alpha);
  float GetAlpha() const { return m_alpha; }
  int GetLevel() const { return m_level; }
  // The alpha as the 4 bytes of a 32-bit float, as the recording frame
  // writes it to its stream, and back (the level derived as by SetAlpha).
  void WriteAlphaBytes(std::uint8_t bytes[4]) const;
  void ReadAlphaBytes(const std::uint8_t bytes[4]);

  const std::vector<SBlitRoutineEntry>& GetRoutines() const { return m_routines; }
  // How many times FindRoutine had to scan the table (tests the cache).
  std::uint32_t GetTableScanCount() const { return m_tableScans; }

protected:
  CPaletteValue m_paletteValue;

private:
  std::vector<SBlitRoutineEntry> m_routines;
  float m_alpha = 1.0f;
  std::int32_t m_level = 255;
  std::uint32_t m_cacheKey = 0;
  BlitRoutine m_cachedRoutine = nullptr;
  std::uint32_t m_tableScans = 0;
};
