/*
 * Finds the part under a map point by having nearby entities draw into two lists and hit-testing
 * the resulting items. PickInLayer gathers, draws and sorts, then hands copies of the lists to
 * Pick, which works only on vectors. Characters are looked for in both lists before other entities
 * are considered, so a character wins even when another entity is drawn over it.
 */
#include "game/input/HoverPick.h"

#include "core/TempList.h"
#include "entities/EntityWalking.h"
#include "graphics/Model.h"
#include "items/ProcessListAI.h"
#include "kernel/DrawItem.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"

#include <algorithm>

namespace
{

// Around the map point, as far as the pick offsets reach and a little more.
constexpr int kQueryBefore = 1;
// The offsets span -1 to 1. For x = 100 the query runs from 99 to 103, which covers the tested
// columns 99 to 101.
constexpr int kQueryAfter = 3;
constexpr std::uint32_t kVisibleAndActive = LayerPartVisible | LayerPartActive;

int BottomEdge(CLayerPart* part)
{
  // A part without appearance bounds counts as 0 and so sorts ahead of parts with a positive
  // bottom edge.
  CRect bounds;
  return part->GetBounds(bounds, ShapeKindAppearance, 0) ? bounds.bottom : 0;
}

void CopyItems(const CSortedPartList& list, std::vector<CDrawItem*>& out)
{
  out.clear();
  for (CDrawItem* item : list) {
    out.push_back(item);
  }
}

} // namespace

// The order is a priority: the exact point comes first, so a neighbouring pixel counts only when
// the point itself hits nothing in that pass.
const SPickOffset CHoverPick::kOffsets[kOffsetCount] = {{0, 0},  {0, -1}, {-1, 0}, {1, 0}, {-1, -1},
                                                        {1, -1}, {-1, 1}, {0, 1},  {1, 1}};

bool CHoverPick::IsHitTestable(const CDrawItem* item)
{
  return item != nullptr && !item->IsShadow();
}

CLayerPart* CHoverPick::Pick(int x, int y, const std::vector<CDrawItem*>& first,
                             const std::vector<CDrawItem*>& second) const
{
  for (int pass = 0; pass < kPassCount; ++pass) {
    // Passes 0 and 2 read the second list, 1 and 3 the first. All nine offsets are tried before
    // the next pass, so a character one pixel aside beats a plain entity exactly under the point.
    const std::vector<CDrawItem*>& list = pass % 2 == 0 ? second : first;
    const bool characters = pass < 2;
    for (const SPickOffset& offset : kOffsets) {
      CLayerPart* part = characters ? PickHoverCharacter(x + offset.dx, y + offset.dy, list)
                                    : PickHoverTarget(x + offset.dx, y + offset.dy, list);
      if (part != nullptr) {
        return part;
      }
    }
  }
  return nullptr;
}

CLayerPart* CHoverPick::PickInLayer(CLayer& layer, int x, int y)
{
  const CRect rect(x - kQueryBefore, y - kQueryBefore, x + kQueryAfter, y + kQueryAfter);
  CTempList parts;
  BorrowTempList(parts);
  layer.QueryParts(*parts, &rect, ShapeKindAppearance, 0, LayerPartNeverPicked, 0);
  std::vector<CLayerPart*> sorted;
  sorted.reserve(parts->GetCount());
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    sorted.push_back(parts->GetPartAs<CLayerPart>(i));
  }
  // Parts are drawn from the upper bottom edge to the lower. The stable sort keeps the query's
  // order for equal edges, so ties do not depend on the sorting algorithm.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](CLayerPart* a, CLayerPart* b) { return BottomEdge(a) < BottomEdge(b); });
  // The items of the last drawing are not looked at again once a frame has
  // been shown; the pick takes them for its own lists.
  CEntityBase::ResetDrawItemPool();
  // Static, hence shared by all CHoverPick objects: they must be emptied before use, and two picks
  // must not overlap.
  static CSortedPartList first;
  static CSortedPartList second;
  first.RemoveAll();
  second.RemoveAll();
  for (CLayerPart* part : sorted) {
    // Both bits are required; a part that is visible but not active files no items and cannot be
    // picked.
    if (dynamic_cast<CEntityBase*>(part) != nullptr && (part->GetFlags() & kVisibleAndActive) == kVisibleAndActive) {
      int extra[3] = {0, 0, 0};
      part->Draw(&first, &second, rect, 0, extra);
    }
  }
  // Must follow the last Draw and precede the copying, since the pick takes the end of each list
  // as topmost.
  second.Sort();
  first.Sort();
  CopyItems(first, m_first);
  CopyItems(second, m_second);
  first.RemoveAll();
  second.RemoveAll();
  return Pick(x, y, m_first, m_second);
}

// An attached list wins over the model's; among the model's activities the first match is
// returned. A part that is no entity, or has no model, skips the loop.
const CProcessListAI* CHoverPick::FindProcessList(const CLayerPart* part)
{
  if (const CProcessListAI* attached = FindAttachedProcessList(part)) {
    return attached;
  }
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  for (std::uint32_t i = 0; model != nullptr && i < model->GetActivityCount(); ++i) {
    if (const auto* list = dynamic_cast<const CProcessListAI*>(model->GetActivity(i))) {
      return list;
    }
  }
  return nullptr;
}

CLayerPart* CHoverPick::PickHoverTarget(int x, int y, const std::vector<CDrawItem*>& list)
{
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CDrawItem* item = *it;
    if (IsHitTestable(item) && item->HitTest(x, y)) {
      // The first hit ends the scan, even with null. Pick then moves on to the next offset.
      return dynamic_cast<CEntityBase*>(item->GetOwner()) != nullptr ? item->GetOwner() : nullptr;
    }
  }
  return nullptr;
}

CLayerPart* CHoverPick::PickHoverCharacter(int x, int y, const std::vector<CDrawItem*>& list)
{
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CDrawItem* item = *it;
    if (!IsHitTestable(item) || !item->HitTest(x, y)) {
      // A miss only skips this item, so a character beneath other drawn items is still found.
      continue;
    }
    CLayerPart* owner = item->GetOwner();
    if (dynamic_cast<CEntityWalking*>(owner) != nullptr ||
        (dynamic_cast<CEntityBase*>(owner) != nullptr && FindProcessList(owner) != nullptr)) {
      return owner;
    }
  }
  return nullptr;
}
