/*
 * Picks the draw routine that fits a pair of frames and keeps the opacity routines draw with.
 * AddRoutine fills a table; FindRoutine searches it by depth and encoding and remembers the last
 * answer. Changes of opacity go through SetAlpha, also when read from a stream, so m_alpha and
 * m_level stay in step. Code that reads g_currentLevelRow depends on an earlier SetCurrentLevelRow
 * for the blitter that draws.
 */
#include "graphics/Blitter.h"

#include "core/Stream.h"
#include "graphics/ColorTables.h"
#include "graphics/FrameInterface.h"

#include <cmath>
#include <cstring>

const std::uint32_t* g_currentLevelRow = nullptr;

void SetCurrentLevelRow(const CBlitter& blitter)
{
  g_currentLevelRow = GetLevelScalingRow(blitter.GetLevel());
}

// A pure virtual destructor still needs a body, because the destructors of derived blitters call
// it.
CBlitter::~CBlitter() = default;

void CBlitter::AddRoutine(std::uint32_t sourceDepth, std::uint32_t sourceEncoding, std::uint32_t destDepth,
                          std::uint32_t destEncoding, BlitRoutine routine)
{
  for (SBlitRoutineEntry& entry : m_routines) {
    if (entry.sourceDepth == sourceDepth && entry.sourceEncoding == sourceEncoding && entry.destDepth == destDepth &&
        entry.destEncoding == destEncoding) {
      entry.routine = routine;
      return;
    }
  }
  m_routines.push_back({sourceDepth, sourceEncoding, destDepth, destEncoding, routine});
}

BlitRoutine CBlitter::FindRoutine(const CFrameInterface& source, const CFrameInterface& dest)
{
  // The low format bytes of both frames form one key, 0x12 and 0x34 giving 0x120034, so repeated
  // draws between like frames skip the scan.
  const std::uint32_t key = ((source.GetFormat() & 0xFF) << 16) + (dest.GetFormat() & 0xFF);
  if (key == m_cacheKey) {
    return m_cachedRoutine;
  }
  ++m_tableScans;
  const auto sourceDepth = static_cast<std::uint32_t>(source.GetBitDepth());
  const std::uint32_t sourceEncoding = source.GetFormat() & FrameEncodingMask;
  const auto destDepth = static_cast<std::uint32_t>(dest.GetBitDepth());
  const std::uint32_t destEncoding = dest.GetFormat() & FrameEncodingMask;
  BlitRoutine found = nullptr;
  for (const SBlitRoutineEntry& entry : m_routines) {
    if (entry.sourceDepth == sourceDepth && entry.sourceEncoding == sourceEncoding && entry.destDepth == destDepth &&
        entry.destEncoding == destEncoding) {
      found = entry.routine;
      break;
    }
  }
  // A miss is remembered too: null comes back for the same pair without another scan.
  m_cacheKey = key;
  m_cachedRoutine = found;
  return found;
}

void CBlitter::SetAlpha(float newAlpha)
{
  // Routines index 256-entry tables by the level: keep it in range whatever
  // the caller passes (NaN counts as 0).
  if (!(newAlpha >= 0.0f)) {
    newAlpha = 0.0f;
  } else if (newAlpha > 1.0f) {
    newAlpha = 1.0f;
  }
  m_alpha = newAlpha;
  m_level = static_cast<std::int32_t>(std::nearbyint(newAlpha * 255.0f));
}

void CBlitter::WriteAlphaBytes(std::uint8_t bytes[4]) const
{
  std::memcpy(bytes, &m_alpha, 4);
}

void CBlitter::ReadAlphaBytes(const std::uint8_t bytes[4])
{
  float value;
  std::memcpy(&value, bytes, 4);
  SetAlpha(value);
}

void CBlitter::WriteAlpha(CStream& stream) const
{
  std::uint8_t bytes[4];
  WriteAlphaBytes(bytes);
  stream.Write(bytes, 4);
}

void CBlitter::ReadAlpha(CStream& stream)
{
  std::uint8_t bytes[4];
  // A short read leaves the alpha and level as they were.
  if (stream.Read(bytes, 4) == 4) {
    ReadAlphaBytes(bytes);
  }
}
