#pragma once
// CHoverPick: which part lies under a player's cursor. The parts near the
// map point have filed their draw items into two depth-sorted lists, as for
// drawing; the pick tries four passes, each over nine offsets around the
// point (so a part one pixel aside is still found), and stops at the first
// hit:
//   1. a character over the second list, 2. a character over the first,
//   3. any entity over the second list, 4. any entity over the first.
// A list is scanned from its last (topmost) item down.

#include <vector>

class CDrawItem;
class CLayerPart;

struct SPickOffset {
  int dx;
  int dy;
};

class CHoverPick
{
public:
  static constexpr int kOffsetCount = 9;
  static constexpr int kPassCount = 4;
  static const SPickOffset kOffsets[kOffsetCount];

  // The first pass and offset that hits answers; null when none does.
  CLayerPart* Pick(int x, int y, const std::vector<CDrawItem*>& first, const std::vector<CDrawItem*>& second) const;

  // The topmost item hit at (x, y) whose part is an entity; null when the
  // topmost hit is no entity or nothing is hit.
  static CLayerPart* PickHoverTarget(int x, int y, const std::vector<CDrawItem*>& list);
  // The same, passing over hits whose part is not a walking character.
  static CLayerPart* PickHoverCharacter(int x, int y, const std::vector<CDrawItem*>& list);

private:
  // Shadows are drawn but never picked: the cursor over a shadow is over
  // the ground.
  static bool IsHitTestable(const CDrawItem* item);
};
