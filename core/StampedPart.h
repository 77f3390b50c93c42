#pragma once
// What the stamped part lists and the depth sort need of a layer part: its visit
// stamp and its drawing position. The world's layer part derives from it; the
// core knows nothing else of parts.

#include <cstdint>

class CStampedPart
{
public:
  // The stamp of the last query that visited the part.
  uint32_t GetVisitStamp() const { return m_visitStamp; }
  void SetVisitStamp(uint32_t stamp) { m_visitStamp = stamp; }

  // Position rounded to whole pixels.
  virtual int GetXInt() const = 0;
  virtual int GetYInt() const = 0;
  // Offset added to y when parts are sorted for drawing.
  virtual int GetSortingY() const { return 0; }

protected:
  CStampedPart() = default;
  CStampedPart(const CStampedPart&) = default;
  CStampedPart& operator=(const CStampedPart&) = default;
  virtual ~CStampedPart() = default;

private:
  uint32_t m_visitStamp = 0;
};
