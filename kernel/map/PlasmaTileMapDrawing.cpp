// Drawing the terrain from its tile cache: composing planes 1 and 2 front to
// back through the shared span-buffer frame, the plain terrain of plane 0,
// and the invalidation of cached images.

#include "kernel/map/PlasmaTileMap.h"

#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/ScreenDepth.h"
#include "graphics/SpanBufferFrame.h"
#include "graphics/TileBlitters.h"
#include "kernel/Layer.h"
#include "kernel/map/CompactingBlockHeap.h"

#include <algorithm>
#include <memory>

namespace
{

// A draw's preparing pass stops once the draw has composed this many tiles.
constexpr int kPreparedTilesPerDraw = 3;

// The drawing state every terrain shares: the span frame whose pixels are the
// locked block of the tile being composed, and two frames lent a block's
// pixels only while they are drawn.
struct STileDrawing {
  CSpanBufferFrame spanFrame;
  CFrame terrainTile;
  CFrame planeOneTile;
  int depth = 0;
  int tileWidth = 0;
  int tileHeight = 0;
};

// Made on the first draw and destroyed when the program ends.
std::unique_ptr<STileDrawing>& TileDrawing()
{
  static std::unique_ptr<STileDrawing> drawing;
  return drawing;
}

// The frame at (tile size + 1) at the depth, pixels lent by the caller; the
// row table is only rebuilt when the shape changes.
void ShapeTileFrame(CFrame& frame, int width, int height, int depth)
{
  if (frame.GetWidth() != width || frame.GetHeight() != height || frame.GetBitDepth() != depth) {
    frame.BorrowPixels(nullptr, width, height, depth);
  }
}

} // namespace

void CPlasmaTileMap::FlushCache()
{
  ++m_pictureChanges;
  m_flushCountdown = 0;
  if (s_tileHeap != nullptr) {
    s_tileHeap->Reset();
  }
}

void CPlasmaTileMap::SetTileHeapSize(std::uint32_t bytes)
{
  if (s_tileHeap == nullptr) {
    return;
  }
  s_tileHeap->Release();
  delete s_tileHeap;
  s_tileHeap = new CCompactingBlockHeap(bytes);
}

void CPlasmaTileMap::InvalidateRect(const CRect& rect, int kind)
{
  m_lastInvalidatedRect = rect;
  ++m_invalidateCount;
  if (s_tileHeap == nullptr || m_tileWidth == 0 || m_tileHeight == 0) {
    return;
  }
  int firstPlane = 0;
  switch (kind) {
  case InvalidateAllPlanes:
    firstPlane = 0;
    break;
  case InvalidateComposedPlanes:
    firstPlane = 1;
    break;
  case InvalidateFullyBakedPlane:
    firstPlane = 2;
    break;
  default:
    return;
  }
  // The right and bottom edges count: an aligned rectangle also takes the
  // next column and row.
  const int lastColumn = std::max(m_cornersAcross - 1, 0);
  const int lastRow = std::max(m_cornersDown - 1, 0);
  const int left = std::clamp(rect.left / m_tileWidth, 0, lastColumn);
  const int right = std::clamp(rect.right / m_tileWidth, 0, lastColumn);
  const int top = std::clamp(rect.top / m_tileHeight, 0, lastRow);
  const int bottom = std::clamp(rect.bottom / m_tileHeight, 0, lastRow);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      FreeTileBlocks(x, y, firstPlane);
    }
  }
}

void CPlasmaTileMap::Draw(CFrameInterface& target, const CRect* prepareRect)
{
  m_tilesComposed = 0;
  m_tilesGenerated = 0;
  if (m_flushCountdown > 0 && --m_flushCountdown == 0 && s_tileHeap != nullptr) {
    s_tileHeap->Reset();
  }
  DrawTiles(target, nullptr, true);
  if (prepareRect != nullptr) {
    DrawTiles(target, prepareRect, false);
  }
}

// Prepared again whenever the screen depth or the tile size differs from the
// last draw's, so terrains of other tile sizes and depth changes draw right.
CSpanBufferFrame& CPlasmaTileMap::PrepareSpanFrame()
{
  std::unique_ptr<STileDrawing>& drawing = TileDrawing();
  if (!drawing) {
    drawing = std::make_unique<STileDrawing>();
  }
  const int depth = GetScreenBitDepth();
  if (drawing->depth != depth || drawing->tileWidth != m_tileWidth || drawing->tileHeight != m_tileHeight) {
    CSpanBufferFrame& span = drawing->spanFrame;
    span.Create(m_tileWidth, m_tileHeight, depth);
    span.SetResetEachFrame(false);
    // The coverage stays the shown tile; the pixels are the extra column and
    // row wider, as every tile image is.
    span.BorrowPixels(nullptr, m_tileWidth + 1, m_tileHeight + 1, depth);
    drawing->depth = depth;
    drawing->tileWidth = m_tileWidth;
    drawing->tileHeight = m_tileHeight;
  }
  return drawing->spanFrame;
}

void CPlasmaTileMap::DrawTiles(CFrameInterface& target, const CRect* rect, bool blit)
{
  if (s_tileHeap == nullptr || m_tileWidth <= 0 || m_tileHeight <= 0 || m_cornersAcross < 2 || m_cornersDown < 2) {
    return;
  }
  CSpanBufferFrame& span = PrepareSpanFrame();
  CRect area;
  if (rect != nullptr) {
    area = *rect;
  } else {
    target.GetBounds(area);
  }
  const int lastColumn = m_cornersAcross - 2;
  const int lastRow = m_cornersDown - 2;
  const int left = std::clamp(area.left / m_tileWidth, 0, lastColumn);
  const int right = std::clamp((area.right - 1) / m_tileWidth, 0, lastColumn);
  const int top = std::clamp(area.top / m_tileHeight, 0, lastRow);
  const int bottom = std::clamp((area.bottom - 1) / m_tileHeight, 0, lastRow);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!blit) {
        if (x != left && x != right && y != top && y != bottom) {
          continue;
        }
        if (m_tilesComposed >= kPreparedTilesPerDraw) {
          return;
        }
      }
      const int plane = m_cellGrid.GetCell(x, y) != 0 ? 1 : 2;
      if (ComposeTile(x, y, span, plane) && blit) {
        span.SetImmediate(true);
        target.Blit(&span, CRect(0, 0, m_tileWidth, m_tileHeight),
                    CRect(x * m_tileWidth, y * m_tileHeight, (x + 1) * m_tileWidth, (y + 1) * m_tileHeight),
                    &DefaultBlitter());
        span.SetImmediate(false);
      }
      s_tileHeap->UnlockData(span.GetPixelData());
      span.SetBorrowedPixelPointer(nullptr);
    }
  }
}

bool CPlasmaTileMap::ComposeTile(int x, int y, CSpanBufferFrame& spanFrame, int plane)
{
  CBlockHandle* handle = GetTileHandle(x, y, plane);
  if (handle == nullptr || s_tileHeap == nullptr) {
    return false;
  }
  const bool existed = !handle->IsEmpty();
  if (!existed) {
    const auto bytes =
        static_cast<std::uint32_t>(spanFrame.GetWidth() * spanFrame.GetHeight() * spanFrame.GetBytesPerPixel());
    handle->Allocate(bytes, *s_tileHeap, CCompactingBlockHeap::kPurgeableFlag);
  }
  // Tile handles hold blocks of the shared heap only: locked there directly,
  // without looking the heap up, as every drawn tile does.
  spanFrame.SetBorrowedPixelPointer(handle->IsEmpty() ? nullptr : s_tileHeap->LockBlock(handle->GetBlock()));
  // No block (the heap holds too little, or only locked blocks): the tile is
  // left undrawn this time.
  if (spanFrame.GetPixelData() == nullptr) {
    return false;
  }
  if (existed) {
    return true;
  }
  ++m_tilesComposed;
  m_composingHandle = handle;
  spanFrame.BeginFrame();
  const int pixelX = x * m_tileWidth;
  const int pixelY = y * m_tileHeight;
  if (plane == 1) {
    if (m_layer != nullptr) {
      m_layer->DrawTileGroundStatics(spanFrame, pixelX, pixelY);
    }
    if (spanFrame.HasUncoveredPixels()) {
      DrawTerrainImmediately(spanFrame, x, y);
    }
  } else if (CBlockHandle* planeOne = GetTileHandle(x, y, 1); !planeOne->IsEmpty()) {
    if (m_layer != nullptr) {
      m_layer->DrawTileStatics(spanFrame, pixelX, pixelY, false);
    }
    if (spanFrame.HasUncoveredPixels()) {
      DrawPlaneOneImmediately(spanFrame, *planeOne);
    }
  } else {
    if (m_layer != nullptr) {
      m_layer->DrawTileStatics(spanFrame, pixelX, pixelY, true);
    }
    if (spanFrame.HasUncoveredPixels()) {
      DrawTerrainImmediately(spanFrame, x, y);
    }
  }
  spanFrame.Flush();
  m_composingHandle = nullptr;
  return true;
}

void CPlasmaTileMap::DrawTerrainImmediately(CSpanBufferFrame& spanFrame, int x, int y)
{
  spanFrame.SetImmediate(true);
  DrawTerrainTile(spanFrame, x, y);
  spanFrame.SetImmediate(false);
}

void CPlasmaTileMap::DrawPlaneOneImmediately(CSpanBufferFrame& spanFrame, CBlockHandle& planeOne)
{
  CFrame& tile = TileDrawing()->planeOneTile;
  AttachTileBlock(tile, planeOne);
  RepointComposingFrame(spanFrame);
  spanFrame.SetImmediate(true);
  spanFrame.DrawFrame(&tile, 0, 0, &DefaultBlitter());
  spanFrame.SetImmediate(false);
  s_tileHeap->UnlockData(tile.GetPixelData());
  tile.SetBorrowedPixelPointer(nullptr);
}

// Compaction moves locked blocks too: after an allocation the frame being
// composed takes its block's address from the handle again.
void CPlasmaTileMap::RepointComposingFrame(CFrame& frame)
{
  if (m_composingHandle != nullptr && TileDrawing() && &frame == &TileDrawing()->spanFrame) {
    frame.SetBorrowedPixelPointer(m_composingHandle->GetData());
  }
}

void CPlasmaTileMap::DrawTerrainTile(CFrame& frame, int x, int y)
{
  if (frame.GetBitDepth() == 8 && DrawUnblendedTexture8(frame, x, y)) {
    return;
  }
  CBlockHandle* handle = GetTileHandle(x, y, 0);
  if (handle == nullptr || s_tileHeap == nullptr || !TileDrawing()) {
    return;
  }
  CFrame& tile = TileDrawing()->terrainTile;
  const bool existed = AttachTileBlock(tile, *handle);
  RepointComposingFrame(frame);
  if (tile.GetPixelData() == nullptr) {
    return;
  }
  if (!existed) {
    ++m_tilesGenerated;
    BuildTileImage(x, y, &tile);
  }
  frame.DrawFrame(&tile, 0, 0, &DefaultBlitter());
  s_tileHeap->UnlockData(tile.GetPixelData());
  tile.SetBorrowedPixelPointer(nullptr);
}

// An 8-bit tile whose four corners all show one texture without a blend is
// that texture itself: drawn straight from it, nothing generated or cached.
bool CPlasmaTileMap::DrawUnblendedTexture8(CFrame& frame, int x, int y)
{
  const SElevationRecord* corners[4] = {&m_records[GetElevation(x, y)], &m_records[GetElevation(x + 1, y)],
                                        &m_records[GetElevation(x, y + 1)], &m_records[GetElevation(x + 1, y + 1)]};
  CFrame* texture = corners[0]->first;
  if (texture == nullptr) {
    return false;
  }
  for (const SElevationRecord* corner : corners) {
    if (corner->blendTable != nullptr || corner->first != texture) {
      return false;
    }
  }
  const int w = frame.GetWidth();
  const int h = frame.GetHeight();
  const int left = x * m_tileWidth;
  const int top = y * m_tileHeight;
  frame.Blit(texture, CRect(left, top, left + w - 1, top + h - 1), CRect(0, 0, w - 1, h - 1), &MaskedTileBlitter());
  return true;
}

bool CPlasmaTileMap::AttachTileBlock(CFrame& tileFrame, CBlockHandle& handle)
{
  const int width = m_tileWidth + 1;
  const int height = m_tileHeight + 1;
  ShapeTileFrame(tileFrame, width, height, GetScreenBitDepth());
  const bool existed = !handle.IsEmpty();
  if (!existed && s_tileHeap != nullptr) {
    const auto bytes = static_cast<std::uint32_t>(width * height * tileFrame.GetBytesPerPixel());
    handle.Allocate(bytes, *s_tileHeap, CCompactingBlockHeap::kPurgeableFlag);
  }
  tileFrame.SetBorrowedPixelPointer(handle.Lock());
  return existed;
}
