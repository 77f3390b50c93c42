// Drawing a layer's view: the parts near the view file their items into the
// two shared draw lists; the terrain shows its cached tiles, which already
// hold every static item; then the per-frame items are drawn, and the static
// items of the depth-sorted list again only over the cells where per-frame
// items stand, so that they keep their depth order there. Also the static
// items the terrain bakes into its tiles, picking, and the network variant in
// which a client draws the parts the host sends in its view message.

#include "kernel/ReceivedViewParts.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/EngineState.h"
#include "core/ObjectPointerList.h"
#include "core/TempList.h"
#include "graphics/FrameSignature.h"
#include "graphics/ProxyFrame.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/CellCounterGrid.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/messages/LayerViewMessage.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// Turns the parts near a view into sorted draw items and puts them on a frame, into terrain tiles,
// into a signature or under a pick test. A normal draw files the items, marks the cells under
// per-frame ones, lets the terrain draw, draws the lists over it, counts the marks down and ends
// with the overlays. The two lists are shared by drawing, signing and picking, which refill them
// for themselves, so these must not be nested. The tile functions instead read the lists as they
// stand, so the lists must be filled before the terrain composes tiles.
constexpr std::uint32_t kVisibleAndActive = LayerPartVisible | LayerPartActive;
// Parts just outside the view come into the lists, and the terrain prepares
// the tiles along this margin.
constexpr int kDrawMargin = 40;
// The part count travels as an unsigned 16-bit value, so this is the largest number a view message
// can announce.
constexpr int kPartCountLimit = 0xFFFF;

CSortedPartList g_groundList;
CSortedPartList g_sortedList;
// The parts the last received view message created; they live until the
// next one arrives, so that a frame without a message draws them again.
std::vector<CLayerPart*> g_temporaryParts;

// The list owns its parts. They must be out of the sorting grid by now, which DrawFromNet sees to
// at the end of each draw; clearing the list keeps later frames from using the deleted pointers.
void DeleteTemporaryParts()
{
  for (CLayerPart* part : g_temporaryParts) {
    delete part;
  }
  g_temporaryParts.clear();
}

// A temporary part drawn again without a message has become still and gone
// into the cached tiles under it; when it goes, those tiles are composed
// again, or the next view would show it where it stood.
void ForgetTemporaryParts(CPlasmaTileMap& terrain)
{
  constexpr std::uint32_t kInCachedTiles = LayerPartVisible | LayerPartActive | LayerPartStationary;
  for (CLayerPart* part : g_temporaryParts) {
    CRect bounds;
    // The bounds come from the part itself, so this has to happen before the parts are deleted. A
    // part lacking one of the three flags, or without bounds, leaves the tiles alone.
    if ((part->GetFlags() & kInCachedTiles) == kInCachedTiles && part->GetBounds(bounds, ShapeKindAppearance, 0)) {
      terrain.InvalidateRect(bounds);
    }
  }
  DeleteTemporaryParts();
}

// The lists are emptied before the temporary parts are deleted, so that no listed item is left
// naming a deleted owner.
const bool kLayerDrawingStateReset = AddEngineStateReset([] {
  g_groundList.RemoveAll();
  g_sortedList.RemoveAll();
  DeleteTemporaryParts();
});

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero.
// With 32, -5 gives quotient 0 and a remainder, so the result is -1; -32 divides evenly and stays
// -1. Without this the cells on both sides of the map's origin would share index 0.
int FloorDiv(int value, int divisor)
{
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

bool IsVisibleAndActive(const CLayerPart* part)
{
  return (part->GetFlags() & kVisibleAndActive) == kVisibleAndActive;
}

// Right and bottom edges are exclusive: 0 to 10 and 10 to 20 only touch and do not overlap. An
// empty rectangle overlaps nothing.
bool Overlaps(const CRect& a, const CRect& b)
{
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Every item filed earlier becomes invalid here, since the pool hands its items out anew. The pool
// and both lists must therefore be reset together.
void StartDrawLists()
{
  CEntityBase::ResetDrawItemPool();
  g_groundList.RemoveAll();
  g_sortedList.RemoveAll();
}

void DrawPart(CLayerPart* part, const CRect& clip)
{
  int extra[3] = {0, 0, 0};
  part->Draw(&g_groundList, &g_sortedList, clip, 0, extra);
}

void SortDrawLists()
{
  g_sortedList.Sort();
  g_groundList.Sort();
}

void DrawOverlays(CObjectPointerList& parts, CFrameInterface& frame)
{
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    parts.GetPartAs<CLayerPart>(i)->DrawOverlay(&frame);
  }
}

// The cell columns [first, last) and rows a rectangle covers within a range.
struct SCellSpan {
  int first;
  int last;
  int top;
  int bottom;
};

// A static depth-sorted item over the marked cells of its rows: each run of
// marked cells is one clip rectangle.
void DrawOverMarkedCells(CDrawItem& item, CFrameInterface& frame, CCellCounterGrid& grid, const SCellSpan& range)
{
  const int cw = grid.GetCellWidth();
  const int ch = grid.GetCellHeight();
  CRect rect;
  item.GetRect(rect);
  if (rect.IsEmpty()) {
    return;
  }
  // The right edge is exclusive, hence the minus one before dividing. With cells 32 wide, an item
  // from 30 to 64 covers columns 0 and 1: 63 / 32 + 1 gives the exclusive end 2, whereas 64 would
  // have added an untouched column.
  const SCellSpan span{
      std::max(range.first, FloorDiv(rect.left, cw)), std::min(range.last, FloorDiv(rect.right - 1, cw) + 1),
      std::max(range.top, FloorDiv(rect.top, ch)), std::min(range.bottom, FloorDiv(rect.bottom - 1, ch) + 1)};
  CClippingProxyFrame clipped;
  for (int row = span.top; row < span.bottom; ++row) {
    for (int column = span.first; column < span.last; ++column) {
      if (grid.GetCell(column, row) == 0) {
        continue;
      }
      const int runStart = column;
      // The run advances the outer loop's own counter, so its cells are not visited again. Marked
      // columns 1 and 2 of width 32 become one clip from 32 to 96 and the item is drawn once for
      // both.
      while (column + 1 < span.last && grid.GetCell(column + 1, row) != 0) {
        ++column;
      }
      const CRect clip(runStart * cw, row * ch, (column + 1) * cw, row * ch + ch);
      if (Overlaps(clip, rect)) {
        clipped.Init(&frame, clip);
        item.Draw(&clipped);
      }
    }
  }
}

// The static items of one list that meet the tile, into the tile's frame.
void DrawTileStaticsOf(CSortedPartList& list, CFrameInterface& tileFrame, const CRect& tile, bool reverse)
{
  // Signed 64-bit arithmetic keeps the reversed index simple: three items are visited as 2, 1, 0,
  // and an empty list never enters the loop.
  const auto count = static_cast<std::int64_t>(list.GetCount());
  for (std::int64_t n = 0; n < count; ++n) {
    CDrawItem* item = list.GetAt(static_cast<std::uint32_t>(reverse ? count - 1 - n : n));
    // Per-frame items must stay out of the tiles, because DrawLists draws them anew in every frame
    // and a baked copy would remain where they once stood.
    if (item->IsPerFrame()) {
      continue;
    }
    CRect rect;
    item->GetRect(rect);
    if (Overlaps(rect, tile)) {
      item->Draw(&tileFrame);
    }
  }
}

// The tile frame seen in map coordinates and clipped to the tile.
class CTileView
{
public:
  CTileView(CFrameInterface& tileFrame, int x, int y, const CRect& tile)
  {
    // The clip lies on top of the offset, so the tile rectangle is given in map coordinates and
    // the items can draw at their map positions.
    m_offset.SetFrame(&tileFrame);
    m_offset.SetOffset(x, y);
    m_clipped.Init(&m_offset, tile);
  }
  CFrameInterface& Frame() { return m_clipped; }

private:
  COffsetProxyFrame m_offset;
  CClippingProxyFrame m_clipped;
};

// Falls back to 64 by 64 pixels without a terrain; the point (128, 64) then gives the rectangle
// from there to (192, 128).
CRect TileRect(CPlasmaTileMap* terrain, int x, int y)
{
  const int width = terrain != nullptr ? terrain->GetTileWidth() : 64;
  const int height = terrain != nullptr ? terrain->GetTileHeight() : 64;
  return CRect(x, y, x + width, y + height);
}

const CClassInfo* FreeRangePolyClass()
{
  return CClassRegistry::Get().FindClass("CFreeRangePoly");
}

// A null class matches no part, so a pick without a skipped class passes over nothing on that
// account.
bool IsOfClass(const CLayerPart* part, const CClassInfo* classInfo)
{
  return classInfo != nullptr && part->GetClassInfo()->IsDerivedFrom(classInfo);
}

// Sorts the list itself, because PickPartAt files items without sorting. Drawing runs from first
// to last, so the walk starts at the end, where the item drawn on top lies.
CLayerPart* FrontmostHit(CSortedPartList& list, int x, int y)
{
  list.Sort();
  for (std::uint32_t n = list.GetCount(); n > 0; --n) {
    CDrawItem* item = list.GetAt(n - 1);
    if (item->HitTest(x, y)) {
      return item->GetOwner();
    }
  }
  return nullptr;
}

} // namespace

// --- The record's drawing ---

CSortedPartList& CLayerSaveData::GetGroundDrawList()
{
  return g_groundList;
}

CSortedPartList& CLayerSaveData::GetSortedDrawList()
{
  return g_sortedList;
}

std::size_t CLayerSaveData::GetTemporaryPartCount()
{
  return g_temporaryParts.size();
}

// Leaves the cached tiles as they are, unlike ForgetTemporaryParts, which also has the tiles under
// still parts composed again.
void DeleteReceivedViewParts()
{
  DeleteTemporaryParts();
}

// The right and bottom edges gain a whole cell even when they already lie on a boundary. With
// cells 32 wide, a view from 40 to 96 becomes 32 to 128.
CRect CLayerSaveData::AlignToCells(const CRect& view, int cellWidth, int cellHeight)
{
  return CRect(FloorDiv(view.left, cellWidth) * cellWidth, FloorDiv(view.top, cellHeight) * cellHeight,
               FloorDiv(view.right, cellWidth) * cellWidth + cellWidth,
               FloorDiv(view.bottom, cellHeight) * cellHeight + cellHeight);
}

// Left and top stop at 0, so a view starting at 10 begins at 0 and not at -30. Right and bottom
// are not held to the map's size.
CRect CLayerSaveData::WidenForDrawing(const CRect& view)
{
  return CRect(std::max(view.left - kDrawMargin, 0), std::max(view.top - kDrawMargin, 0), view.right + kDrawMargin,
               view.bottom + kDrawMargin);
}

namespace
{
// The visible parts near the view into the list, their items filed into the
// two draw lists, which are sorted; the rectangle queried.
CRect FileViewParts(CSortList2D& grid, const CCellCounterGrid& cells, const CRect& view, CObjectPointerList& parts)
{
  const CRect query =
      CLayerSaveData::AlignToCells(CLayerSaveData::WidenForDrawing(view), cells.GetCellWidth(), cells.GetCellHeight());
  // Parts marked for deletion are left out here, while DrawFromNet fetches them too in order to
  // delete them after drawing.
  grid.Query(parts, &query, ShapeKindAppearance, kVisibleAndActive, LayerPartMarkedForDeletion, 0);
  StartDrawLists();
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    auto* part = parts.GetPartAs<CLayerPart>(i);
    if (IsVisibleAndActive(part)) {
      DrawPart(part, query);
    }
  }
  SortDrawLists();
  return query;
}
} // namespace

void CLayerSaveData::Draw(CFrameInterface& frame, const CRect& view)
{
  if (m_terrain == nullptr) {
    return;
  }
  CCellCounterGrid& cells = m_terrain->GetCellGrid();
  const CRect aligned = AlignToCells(view, cells.GetCellWidth(), cells.GetCellHeight());
  const CRect widened = WidenForDrawing(view);
  CTempList parts;
  BorrowTempList(parts);
  const CRect query = FileViewParts(m_parts, cells, view, *parts);
  // Comes after filing, which supplies the items, and before DrawLists, which reads the marks to
  // decide where static items are drawn again.
  MarkDrawItems(cells);
  m_terrain->Draw(frame, &widened);
  DrawLists(frame, cells, aligned);
  // The marks are counted down only once DrawLists has used them, over the wider rectangle that
  // was queried and not just the view's cells.
  cells.CountDownRect(query);
  DrawOverlays(*parts, frame);
}

// Files the parts just as Draw does, so that the signature describes the same items, but marks no
// cells and so has none to count down.
void CLayerSaveData::WriteDrawSignature(CFrameInterface& frame, const CRect& view, CFrameSignature& signature)
{
  if (m_terrain == nullptr) {
    return;
  }
  CTempList parts;
  BorrowTempList(parts);
  FileViewParts(m_parts, m_terrain->GetCellGrid(), view, *parts);
  signature.AppendValue(view);
  signature.AppendValue(m_terrain->GetPictureVersion());
  for (CSortedPartList* list : {&g_groundList, &g_sortedList}) {
    // The count keeps the two lists apart: without it, an item moving from the end of one to the
    // start of the other could leave the same sequence of values.
    signature.AppendValue(list->GetCount());
    for (CDrawItem* item : *list) {
      // One item that cannot describe itself makes the whole signature volatile, and the remaining
      // items and overlays no longer matter.
      if (!item->WriteSignature(signature)) {
        signature.MarkVolatile();
        return;
      }
    }
  }
  DrawOverlays(*parts, signature.Record(frame));
}

// Ground-level items mark cells as well: when a moving one passes beneath a static item of the
// sorted list, that static item has to be drawn again above it.
void CLayerSaveData::MarkDrawItems(CCellCounterGrid& grid)
{
  for (CSortedPartList* list : {&g_groundList, &g_sortedList}) {
    for (CDrawItem* item : *list) {
      if (item->IsPerFrame()) {
        CRect rect;
        item->GetRect(rect);
        grid.MarkRect(rect, 1);
      }
    }
  }
}

void CLayerSaveData::DrawLists(CFrameInterface& frame, CCellCounterGrid& grid, const CRect& aligned)
{
  const int cw = grid.GetCellWidth();
  const int ch = grid.GetCellHeight();
  // Only cells inside the grid: a map narrower than the view has a view
  // position (and so cells) left of and above the map.
  const SCellSpan range{std::max(FloorDiv(aligned.left, cw), 0), std::min(aligned.right / cw + 1, grid.GetWidth()),
                        std::max(FloorDiv(aligned.top, ch), 0), std::min(aligned.bottom / ch + 1, grid.GetHeight())};
  for (CDrawItem* item : g_groundList) {
    if (item->IsPerFrame()) {
      item->Draw(&frame);
    }
  }
  for (CDrawItem* item : g_sortedList) {
    if (item->IsPerFrame()) {
      // A view beside the map can leave this range empty; the per-frame items are still drawn, but
      // no cell is looked up.
      item->Draw(&frame);
    } else if (range.first < range.last && range.top < range.bottom) {
      DrawOverMarkedCells(*item, frame, grid, range);
    }
  }
}

void CLayerSaveData::DrawTileItems(CFrameInterface& tileFrame, int x, int y, bool withGroundList, bool reverse)
{
  const CRect tile = TileRect(m_terrain.get(), x, y);
  CTileView view(tileFrame, x, y, tile);
  // Front to back is the exact reverse of the normal order, lists included: the sorted list lies
  // above the ground list and so comes first here and last below.
  if (reverse) {
    DrawTileStaticsOf(g_sortedList, view.Frame(), tile, true);
    if (withGroundList) {
      DrawTileStaticsOf(g_groundList, view.Frame(), tile, true);
    }
    return;
  }
  if (withGroundList) {
    DrawTileStaticsOf(g_groundList, view.Frame(), tile, false);
  }
  DrawTileStaticsOf(g_sortedList, view.Frame(), tile, false);
}

void CLayerSaveData::DrawTileItemsOfFirstList(CFrameInterface& tileFrame, int x, int y, bool reverse)
{
  const CRect tile = TileRect(m_terrain.get(), x, y);
  CTileView view(tileFrame, x, y, tile);
  DrawTileStaticsOf(g_groundList, view.Frame(), tile, reverse);
}

// --- The network variant ---

namespace
{

// Only part create messages are dispatched inside a view: any other type (a
// nested view too) ends the reading, so a damaged view cannot recurse.
void ReadTemporaryParts(CNetPacket& packet)
{
  std::uint16_t count = 0;
  if (!packet.ReadShort(count)) {
    return;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    CNetMessage* message = packet.ReadMessageType();
    // Parts read before a failure stay in the list and are drawn; the rest of the message is
    // dropped.
    if (message == nullptr || !message->IsPartCreateMessage() || !message->Receive(packet, 0)) {
      return;
    }
    // Receiving a create message leaves the new object to be taken here. What is not a layer part
    // is deleted at once, as nothing else would own it.
    CPersistentObject* created = TakeLastCreatedPart();
    if (auto* part = dynamic_cast<CLayerPart*>(created)) {
      g_temporaryParts.push_back(part);
    } else {
      delete created;
    }
  }
}

} // namespace

void CLayerSaveData::DrawFromNet(CFrameInterface& frame, CNetPacket* packet, const CRect& view)
{
  if (m_terrain == nullptr) {
    return;
  }
  // Without a packet the parts of the last message are kept and drawn again. With one they go
  // before the new ones are read.
  if (packet != nullptr) {
    ForgetTemporaryParts(*m_terrain);
  }
  CCellCounterGrid& cells = m_terrain->GetCellGrid();
  const CRect aligned = AlignToCells(view, cells.GetCellWidth(), cells.GetCellHeight());
  CTempList parts;
  BorrowTempList(parts);
  m_parts.Query(*parts, &aligned, ShapeKindAppearance, kVisibleAndActive, 0, 0);
  StartDrawLists();
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    // Static map classes are drawn from the client's own map, and WriteVisibleParts sends just the
    // others, so the two sides complement each other.
    if (IsVisibleAndActive(part) && (part->GetFlags() & LayerPartMarkedForDeletion) == 0 && IsStaticMapClass(part)) {
      DrawPart(part, aligned);
    }
  }
  if (packet != nullptr) {
    ReadTemporaryParts(*packet);
  }
  for (CLayerPart* part : g_temporaryParts) {
    // Temporary parts are in the grid only for the length of this draw. One that the grid refuses
    // is not drawn, and the layer test in the removal loop below passes over it.
    if (m_parts.Add(part)) {
      DrawPart(part, aligned);
    }
  }
  SortDrawLists();
  MarkDrawItems(cells);
  m_terrain->Draw(frame, nullptr);
  DrawLists(frame, cells, aligned);
  cells.CountDownRect(aligned);
  DrawOverlays(*parts, frame);
  for (CLayerPart* part : g_temporaryParts) {
    if (part->GetLayer() != nullptr) {
      RemoveUpdateMonitor(part);
      m_parts.Remove(part);
    }
  }
  // Deletion waits until the lists and overlays are drawn, since both still use these parts.
  // Walking from the end means that an entry leaving the list would not shift those still to come.
  for (std::uint32_t n = parts->GetCount(); n > 0; --n) {
    auto* part = parts->GetPartAs<CLayerPart>(n - 1);
    if ((part->GetFlags() & LayerPartMarkedForDeletion) != 0) {
      RemoveUpdateMonitor(part);
      m_parts.RemoveAndDelete(part);
    }
  }
}

void CLayerSaveData::WriteVisibleParts(CNetPacket& packet, const CRect& view)
{
  const int cw = m_terrain != nullptr ? m_terrain->GetCellGrid().GetCellWidth() : 1 << CSortList2D::kCellShift;
  const int ch = m_terrain != nullptr ? m_terrain->GetCellGrid().GetCellHeight() : 1 << CSortList2D::kCellShift;
  const CRect aligned = AlignToCells(view, cw, ch);
  CTempList parts;
  BorrowTempList(parts);
  m_parts.Query(*parts, &aligned, ShapeKindAppearance, kVisibleAndActive, 0, 0);
  // The number is not known until the parts have been written, so a zero holds its place. If five
  // parts are found, two of static classes and one whose WriteNetState returns false, it is
  // patched to 2.
  const std::uint32_t countOffset = packet.WriteShort(0);
  int count = 0;
  for (std::uint32_t i = 0; i < parts->GetCount() && count < kPartCountLimit; ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    if (IsVisibleAndActive(part) && !IsStaticMapClass(part) && part->WriteNetState(packet, true)) {
      ++count;
    }
  }
  packet.PatchShort(countOffset, static_cast<std::uint16_t>(count));
}

// --- The layer's entry points ---

bool CLayer::DrawView(CNetPacket* packet)
{
  CRect view;
  if (packet != nullptr) {
    std::uint16_t edges[4] = {};
    for (std::uint16_t& edge : edges) {
      // A short packet ends the call before the view position or the temporary parts have been
      // touched.
      if (!packet->ReadShort(edge)) {
        return false;
      }
    }
    // The edges travel as unsigned shorts, and the cast brings the sign back: -20 is written as
    // 65516 and read as -20 again.
    view = CRect(static_cast<std::int16_t>(edges[0]), static_cast<std::int16_t>(edges[1]),
                 static_cast<std::int16_t>(edges[2]), static_cast<std::int16_t>(edges[3]));
    const SFloatPair& position = m_record.GetViewPosition();
    if (static_cast<float>(view.left) != position.x || static_cast<float>(view.top) != position.y) {
      SetViewPosition(static_cast<float>(view.left), static_cast<float>(view.top));
    }
  } else {
    GetBounds(view);
  }
  if (IsNetworkDrawMode()) {
    m_record.DrawFromNet(*this, packet, view);
    return true;
  }
  m_record.Draw(*this, view);
  MarkDrawn();
  return true;
}

void CLayer::WriteViewSignature(const CRect& view, CFrameSignature& signature)
{
  if (IsNetworkDrawMode()) {
    signature.MarkVolatile();
    return;
  }
  // The layer is moved as in DrawView, because the overlays are recorded through its frame and the
  // view position is that frame's offset.
  const SFloatPair& position = m_record.GetViewPosition();
  if (static_cast<float>(view.left) != position.x || static_cast<float>(view.top) != position.y) {
    SetViewPosition(static_cast<float>(view.left), static_cast<float>(view.top));
  }
  m_record.WriteDrawSignature(*this, view, signature);
}

void CLayer::WriteNetView(CNetPacket& packet, const CRect& view)
{
  packet.WriteMessageType(&CLayerViewMessage::Get());
  const std::uint32_t lengthOffset = packet.WriteInt(0);
  // The order left, top, right, bottom is the one DrawView reads. Edges must fit in a signed
  // 16-bit value, or they come back changed.
  packet.WriteShort(static_cast<std::uint16_t>(view.left));
  packet.WriteShort(static_cast<std::uint16_t>(view.top));
  packet.WriteShort(static_cast<std::uint16_t>(view.right));
  packet.WriteShort(static_cast<std::uint16_t>(view.bottom));
  if (IsNetworkDrawMode()) {
    m_record.WriteVisibleParts(packet, view);
  }
  // The length counts what follows the length field itself. With the field at offset 10 the
  // content starts at 14; four edges end at 22 and give 8, plus whatever the parts add.
  const auto length = static_cast<std::uint32_t>(packet.GetLength() - (lengthOffset + 4));
  packet.PatchInt(lengthOffset, length);
}

CLayerPart* CLayer::PickPartAt(int x, int y, int kind, const CClassInfo* skipped, std::uint32_t required,
                               std::uint32_t excluded, std::uint32_t anyOf)
{
  if (m_grid == nullptr) {
    return nullptr;
  }
  // A rectangle of one pixel, since right and bottom are exclusive.
  const CRect point(x, y, x + 1, y + 1);
  CTempList parts;
  BorrowTempList(parts);
  m_grid->Query(*parts, &point, kind, required, excluded | LayerPartNeverPicked, anyOf);
  parts->SortByDepth();
  // Kind 0 uses both lists. A kind other than 0, 1 or 2 uses neither, so that only the free-range
  // polygons can be hit.
  const bool groundList = kind == 0 || kind == 1;
  const bool sortedList = kind == 0 || kind == 2;
  // With both lists emptied no item of the pool is in use any more.
  if (groundList && sortedList) {
    CEntityBase::ResetDrawItemPool();
  }
  if (groundList) {
    g_groundList.RemoveAll();
  }
  if (sortedList) {
    g_sortedList.RemoveAll();
  }
  const CClassInfo* freeRangePoly = FreeRangePolyClass();
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    // Free-range polygons are kept out of the lists and tested last, so an item drawn at the point
    // wins over a polygon there.
    if (!IsOfClass(part, freeRangePoly) && !IsOfClass(part, skipped) && IsVisibleAndActive(part)) {
      int extra[3] = {0, 0, 0};
      part->Draw(groundList ? &g_groundList : nullptr, sortedList ? &g_sortedList : nullptr, point, 0, extra);
    }
  }
  // The sorted list is drawn over the ground list, so a hit in it is in front and ends the search.
  if (sortedList) {
    if (CLayerPart* hit = FrontmostHit(g_sortedList, x, y)) {
      return hit;
    }
  }
  if (groundList) {
    if (CLayerPart* hit = FrontmostHit(g_groundList, x, y)) {
      return hit;
    }
  }
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    auto* part = parts->GetPartAs<CLayerPart>(i);
    if (IsOfClass(part, freeRangePoly) && !IsOfClass(part, skipped) && part->HitTest(x, y, kind)) {
      return part;
    }
  }
  return nullptr;
}

void CLayer::DrawTileGroundStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY)
{
  m_record.DrawTileItemsOfFirstList(tileFrame, tilePixelX, tilePixelY, true);
}

void CLayer::DrawTileStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY, bool withGroundList)
{
  // The last argument asks for front-to-back order, in which the sorted list's items come before
  // those of the ground list.
  m_record.DrawTileItems(tileFrame, tilePixelX, tilePixelY, withGroundList, true);
}
