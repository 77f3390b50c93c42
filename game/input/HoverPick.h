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
class CLayer;
class CLayerPart;
class CProcessListAI;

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

  // The pick over a map: the parts whose bounds meet the few pixels around
  // the map point (parts never picked left out) file their draw items, as
  // for drawing, into the two lists, which are sorted; then Pick.
  CLayerPart* PickInLayer(CLayer& layer, int x, int y);

  // The process list the part carries, attached or among its model's
  // activities; null for none.
  static const CProcessListAI* FindProcessList(const CLayerPart* part);

  // The topmost item hit at (x, y) whose part is an entity; null when the
  // topmost hit is no entity or nothing is hit.
  static CLayerPart* PickHoverTarget(int x, int y, const std::vector<CDrawItem*>& list);
  // The same, passing over hits whose part is neither a walking character
  // nor carries a process list.
  static CLayerPart* PickHoverCharacter(int x, int y, const std::vector<CDrawItem*>& list);

private:
  // Shadows are drawn but never picked: the cursor over a shadow is over
  // the ground.
  static bool IsHitTestable(const CDrawItem* item);

  std::vector<CDrawItem*> m_first;
  std::vector<CDrawItem*> m_second;
};
