#pragma once
// CPathLineSegment: one edge of a way-point map between two way points, by
// index. Its flags say whether the ends are set and, once a search has
// tested the segment, whether an entity can pass along it; that answer is
// kept for the life of the map.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CWayPointMap;

class CPathLineSegment : public CPersistentObject
{
  DECLARE_PERSISTENT(CPathLineSegment)
public:
  // Bits of "Flags".
  enum : std::uint32_t {
    SegmentEndsSet = 0x1,
    SegmentPassable = 0x2,
    SegmentPassabilityKnown = 0x4,
  };
  static constexpr std::uint32_t kNoEnd = 0xFFFFFFFF;

  CPathLineSegment() = default;

  // Sets both ends from the way points at the positions, with the length and
  // direction between them; an end already at position A stays as it is.
  void SetEnds(const CWayPointMap& map, const SIntPair& a, const SIntPair& b);
  std::uint32_t GetOtherEnd(std::uint32_t index) const { return index == m_aIndex ? m_bIndex : m_aIndex; }
  bool HasEnd(std::uint32_t index) const { return index == m_aIndex || index == m_bIndex; }
  bool Connects(std::uint32_t a, std::uint32_t b) const
  {
    return (m_aIndex == a && m_bIndex == b) || (m_aIndex == b && m_bIndex == a);
  }
  bool IsPassable() const { return (m_flags & SegmentPassable) != 0; }
  bool IsPassabilityKnown() const { return (m_flags & SegmentPassabilityKnown) != 0; }
  void SetPassability(bool passable);

  std::uint32_t GetFlags() const { return m_flags; }
  float GetLength() const { return m_length; }
  float GetAngleAToB() const { return m_angleAToB; }
  std::uint32_t GetAIndex() const { return m_aIndex; }
  std::uint32_t GetBIndex() const { return m_bIndex; }

private:
  // The map reads its ".way" records straight into the fields.
  friend class CWayPointMap;

  std::uint32_t m_flags = 0;
  float m_maxPassWidth = 0.0f;
  float m_length = 0.0f;
  float m_angleAToB = 0.0f;
  // A new segment has no ends; ResetProperties gives the registered 0.
  std::uint32_t m_aIndex = kNoEnd;
  std::uint32_t m_bIndex = kNoEnd;
};
