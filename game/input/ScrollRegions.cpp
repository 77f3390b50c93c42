/*
 * Lays out the screen-edge regions that scroll the view and works out the scroll velocity. Setup
 * fills the regions and points the key table at them in the same loop, so a cursor position and a
 * set of key bits lead to the same region objects. Before Setup has run, both lookups find
 * nothing. AdvanceVelocity keeps no state and changes only the velocity it is given.
 */
#include "game/input/ScrollRegions.h"

#include "game/interface/GameCursorTable.h"

#include <cmath>

namespace
{
struct SRegionSpec {
  const char* cursor;
  float dx;
  float dy;
  // The second entry covers three keys of which two cancel out: 13 is 1 + 4 + 8, left with up and
  // down, and scrolls left.
  int keyBits[2];
};

// In table order: left, right, up, down, then the four corners. A key-bit
// entry of 0 is unused.
const SRegionSpec kRegionSpecs[CScrollRegions::kRegionCount] = {
    {"Move Left", -1.0f, 0.0f, {1, 13}},     {"Move Right", 1.0f, 0.0f, {2, 14}},
    {"Move Up", 0.0f, -1.0f, {4, 7}},        {"Move Down", 0.0f, 1.0f, {8, 11}},
    {"Move Up Left", -1.0f, -1.0f, {5, 0}},  {"Move Up Right", 1.0f, -1.0f, {6, 0}},
    {"Move Down Left", -1.0f, 1.0f, {9, 0}}, {"Move Down Right", 1.0f, 1.0f, {10, 0}},
};
} // namespace

void CScrollRegions::Setup(int width, int height)
{
  const int w = width;
  const int h = height;
  const int rects[kRegionCount][4] = {
      {0, 1, 1, h - 1}, {w - 1, 1, w, h - 1}, {1, 0, w - 1, 1}, {1, h - 1, w - 1, h},
      {0, 0, 1, 1},     {w - 1, 0, w, 1},     {0, h - 1, 1, h}, {w - 1, h - 1, w, h},
  };
  m_byKeys.fill(nullptr);
  for (int i = 0; i < kRegionCount; ++i) {
    SScrollRegion& region = m_regions[i];
    region.left = rects[i][0];
    region.top = rects[i][1];
    region.right = rects[i][2];
    region.bottom = rects[i][3];
    region.cursorIndex = FindGameCursor(kRegionSpecs[i].cursor);
    region.dx = kRegionSpecs[i].dx;
    region.dy = kRegionSpecs[i].dy;
    for (int bits : kRegionSpecs[i].keyBits) {
      if (bits != 0) {
        m_byKeys[bits] = &region;
      }
    }
  }
}

const SScrollRegion* CScrollRegions::ForKeys(int keyBits) const
{
  // The mask is 15, so 17 becomes 1 and no value can index outside the table.
  return m_byKeys[static_cast<unsigned>(keyBits) & (kKeyCombinations - 1)];
}

const SScrollRegion* CScrollRegions::At(int x, int y) const
{
  for (const SScrollRegion& region : m_regions) {
    if (region.Contains(x, y)) {
      return &region;
    }
  }
  return nullptr;
}

void CScrollRegions::AdvanceVelocity(SFloatPair& velocity, const SScrollRegion* direction, float acceleration,
                                     float maxSpeed, float factor)
{
  if (direction != nullptr) {
    velocity.x += direction->dx * acceleration;
    velocity.y += direction->dy * acceleration;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // Both components shrink by the same ratio, which keeps the heading: (90, 120) has speed 150
    // and under a limit of 100 becomes (60, 80).
    if (speed > maxSpeed) {
      velocity.x *= maxSpeed / speed;
      velocity.y *= maxSpeed / speed;
    }
    return;
  }
  velocity.x *= factor;
  velocity.y *= factor;
  if (velocity.x >= -kStopSpeed && velocity.x <= kStopSpeed) {
    velocity.x = 0.0f;
  }
  if (velocity.y >= -kStopSpeed && velocity.y <= kStopSpeed) {
    velocity.y = 0.0f;
  }
}
