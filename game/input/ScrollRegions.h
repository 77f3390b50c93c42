#pragma once
// CScrollRegions: the screen-edge scroll regions of the playfield (four
// edges of one pixel and four corner pixels) with the cursor each shows, and
// the table that turns a player's scroll-key bits (1 left, 2 right, 4 up,
// 8 down) into one of them. Opposite keys together scroll nothing.

#include "core/ScalarProperties.h"

#include <array>

struct SScrollRegion {
  // Right and bottom are exclusive.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int cursorIndex = 0;
  float dx = 0.0f;
  float dy = 0.0f;

  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class CScrollRegions
{
public:
  static constexpr int kRegionCount = 8;
  static constexpr int kKeyCombinations = 16;
  // Leftover velocity below this (pixels per second) stops the view.
  static constexpr float kStopSpeed = 0.05f;

  CScrollRegions() = default;
  // The key table points into the regions.
  CScrollRegions(const CScrollRegions&) = delete;
  CScrollRegions& operator=(const CScrollRegions&) = delete;

  // Rebuilds the regions for a screen of that size; each region's cursor is
  // the game cursor of its name ("Move Left" ... "Move Down Right", 0 when
  // the table lacks it).
  void Setup(int width, int height);
  // The region of the scroll-key bits; null for a combination that scrolls
  // nothing. The bits come from a peer too: those above the four keys are
  // ignored.
  const SScrollRegion* ForKeys(int keyBits) const;
  // The first region holding the screen point; null when none does.
  const SScrollRegion* At(int x, int y) const;
  const SScrollRegion& GetRegion(int index) const { return m_regions[index]; }

  // One step of scrolling velocity: a direction adds acceleration along it
  // up to the largest speed; none lets the velocity decay by the factor
  // until each component is within the stop speed, then 0.
  static void AdvanceVelocity(SFloatPair& velocity, const SScrollRegion* direction, float acceleration, float maxSpeed,
                              float factor);

private:
  std::array<SScrollRegion, kRegionCount> m_regions{};
  std::array<const SScrollRegion*, kKeyCombinations> m_byKeys{};
};
