/*
 * Keeps a picture as plain rows or as encoded streams and does the blits, fills, lines, pixel
 * reads and copies on it. Most public methods take positions that include the frame's offsets;
 * they clip or test against the frame and then subtract the offsets, since GetPixelAddress and
 * BlitWithBlitter want positions counted from the frame's corner. The block, its row table, the
 * format bits and the derived drawing form belong together, so the methods that replace the main
 * block also drop the form. ExchangeStreamBlock is the exception: the form stays but is passed
 * over until its own block returns.
 */
#include "graphics/Frame.h"

#include "graphics/AntialiasedLine.h"
#include "graphics/Blitter.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/DrawingRunsLoan.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanRoutines.h"
#include "graphics/WideFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

// The drawing form of the main block the frame holds now: a lent one, else
// its own; null for none. A main block set behind the frame's back (a
// borrowed pointer, a block lent without a form) is drawn as it is.
const CDrawingRuns* DrawingRunsOfMainBlock(const CFrame& frame, const CDrawingRuns* own)
{
  // A lent form whose block is no longer the main block is passed over, and the frame's own form
  // gets the same test. Using a form with another block would draw the wrong picture.
  const CDrawingRuns* lent = FindLentDrawingRuns(frame);
  if (lent != nullptr && lent->GetStoredBlock() == frame.GetPixelData()) {
    return lent;
  }
  return own != nullptr && own->GetStoredBlock() == frame.GetPixelData() ? own : nullptr;
}

// Rounds down, so 640 gives 9. Both 0 and 1 give 0.
std::uint8_t FloorLog2(std::uint32_t v)
{
  std::uint8_t bits = 0;
  while (v > 1) {
    v >>= 1;
    ++bits;
  }
  return bits;
}

// Adds in 64 bits and stops at the 32-bit limits: 2147483647 moved by 10 stays 2147483647, where a
// plain int sum would overflow.
std::int32_t Moved(std::int32_t v, std::int64_t delta)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(v) + delta,
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Each edge stops at the limit by itself, so a rectangle near it gets narrower instead of wrapping
// round.
CRect MovedRect(const CRect& r, std::int64_t dx, std::int64_t dy)
{
  return CRect(Moved(r.left, dx), Moved(r.top, dy), Moved(r.right, dx), Moved(r.bottom, dy));
}

// The copy allows any alignment; a cast pointer would need an even address.
std::uint16_t Read16(const std::uint8_t* p)
{
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The 24-bit remap table and the factor it was built for, shared by all frames.
std::uint8_t g_remap24Table[256];
// The starting factor 0 agrees with the zeroed table, since scaling by 0 turns every byte into 0;
// no build is needed for it.
float g_remap24Factor = 0.0f;

} // namespace

// Subtracts in 64 bits so that far positions cannot overflow. With offsets (10, 5), point (12, 5)
// becomes (2, 0). On false, px and py are left unset.
bool CFrame::ToPixel(int x, int y, int& px, int& py) const
{
  const std::int64_t lx = static_cast<std::int64_t>(x) - m_offsetX;
  const std::int64_t ly = static_cast<std::int64_t>(y) - m_offsetY;
  if (lx < 0 || ly < 0 || lx >= m_width || ly >= m_height) {
    return false;
  }
  px = static_cast<int>(lx);
  py = static_cast<int>(ly);
  return true;
}

// The entries are in units of the pitch, which is pixels for plain frames: a pitch of 100 gives 0,
// 100, 200. There are at least two entries even for an empty frame. The caller owns the array and
// frees it with delete[].
std::uint32_t* BuildRowOffsetTable(std::uint32_t pitch, std::uint32_t count)
{
  const std::uint32_t entries = std::max<std::uint32_t>(count, 2);
  auto* table = new std::uint32_t[entries];
  for (std::uint32_t i = 0; i < entries; ++i) {
    table[i] = i * pitch;
  }
  return table;
}

CFrame::CFrame() : m_rowOffsets(BuildRowOffsetTable(0, 2)) {}

CFrame::~CFrame()
{
  // Loans are found by the frame's address, so one left behind could be picked up by a later frame
  // created at the same address.
  LendDrawingRuns(*this, nullptr);
  FreePalette();
  FreeStreams();
  delete[] m_rowOffsets;
}

// Releases the blocks and the two side tables but keeps the main row table, which callers replace
// themselves when the size changes.
void CFrame::FreeStreams()
{
  // A borrowed block belongs to its lender and is just forgotten. The flag is cleared afterwards
  // so that a block allocated next is freed normally.
  if (!m_pixelsBorrowed) {
    delete[] m_pixelData;
  }
  m_pixelsBorrowed = false;
  delete[] m_alphaData;
  delete[] m_alphaRowOffsets;
  delete[] m_translucentData;
  delete[] m_translucentRowOffsets;
  m_pixelData = m_alphaData = m_translucentData = nullptr;
  m_alphaRowOffsets = m_translucentRowOffsets = nullptr;
  m_mainCapacity = m_alphaCapacity = m_translucentCapacity = 0;
  // The form is matched to its block by address. If it outlived the block, a new allocation at the
  // same address could pass that test with other pixels.
  m_drawingRuns.reset();
}

// 0 stands for no known depth; the drawing methods take it as nothing to draw on.
int CFrame::GetBitDepth() const
{
  switch (m_format & FrameDepthMask) {
  case FrameDepth8:
    return 8;
  case FrameDepth16:
    return 16;
  case FrameDepth24:
    return 24;
  case FrameDepth32:
    return 32;
  default:
    return 0;
  }
}

int CFrame::GetBytesPerPixel() const
{
  return GetBitDepth() / 8;
}

// A depth other than these four leaves the depth bits clear, so GetBitDepth then gives 0.
void CFrame::SetBitDepth(int bits)
{
  m_format &= ~FrameDepthMask;
  switch (bits) {
  case 8:
    m_format |= FrameDepth8;
    break;
  case 16:
    m_format |= FrameDepth16;
    break;
  case 24:
    m_format |= FrameDepth24;
    break;
  case 32:
    m_format |= FrameDepth32;
    break;
  default:
    break;
  }
}

void CFrame::SetEncoding(std::uint32_t encoding)
{
  // The run flag is cleared together with the old encoding and set again below for anything but
  // plain, so the two stay in agreement.
  m_format = (m_format & ~(FrameEncodingMask | FrameRunLengthFlag)) | (encoding & FrameEncodingMask);
  if (encoding != FrameEncodingPlain) {
    m_format |= FrameRunLengthFlag;
  }
}

void CFrame::GetBounds(CRect& bounds) const
{
  // Right and bottom lie one past the last pixel: a 10 x 5 frame at offsets (-3, 2) covers (-3, 2)
  // to (7, 7).
  bounds = CRect(m_offsetX, m_offsetY, m_offsetX + m_width, m_offsetY + m_height);
}

std::size_t CFrame::GetMemoryUsage() const
{
  std::size_t usage = sizeof(CFrame);
  if ((m_format & FrameEncodingMask) == FrameEncodingPlain) {
    return usage + static_cast<std::size_t>(GetBytesPerPixel()) * m_height * m_width;
  }
  for (const std::uint8_t* block : {m_pixelData, m_alphaData, m_translucentData}) {
    // Encoded blocks carry their size in their first four bytes, so the total needs no walk over
    // the runs.
    if (block != nullptr) {
      usage += ReadBlockSize(block);
    }
  }
  if (m_drawingRuns != nullptr) {
    usage += m_drawingRuns->GetMemoryUsage();
  }
  return usage + 4u * m_height;
}

void CFrame::DeriveDrawingRuns()
{
  // Dropped before the checks, so a frame that no longer qualifies does not keep an old form. Call
  // this again after the main block has been replaced.
  m_drawingRuns.reset();
  if ((m_format & FrameEncodingMask) != FrameEncodingPackedRuns || GetBitDepth() != 16 || m_pixelData == nullptr) {
    return;
  }
  auto runs = std::make_unique<CDrawingRuns>();
  // When no run would change there is no form, and the getters below hand out the stored stream.
  if (runs->Derive(GetStream(EFrameStream::Main), m_width, m_height)) {
    m_drawingRuns = std::move(runs);
  }
}

const std::uint8_t* CFrame::GetDrawingRuns() const
{
  // GetDrawingRunRowOffsets makes the same choice. Use the two results together: the offsets of
  // one form do not fit the block of the other.
  const CDrawingRuns* runs = DrawingRunsOfMainBlock(*this, m_drawingRuns.get());
  return runs != nullptr ? runs->GetBlock() : m_pixelData;
}

const std::uint32_t* CFrame::GetDrawingRunRowOffsets() const
{
  const CDrawingRuns* runs = DrawingRunsOfMainBlock(*this, m_drawingRuns.get());
  return runs != nullptr ? runs->GetRowOffsets() : m_rowOffsets;
}

const CLevelRuns* CFrame::GetLevelRuns() const
{
  const CDrawingRuns* runs = DrawingRunsOfMainBlock(*this, m_drawingRuns.get());
  // There is no fallback to the stored stream here; null tells the caller that no level form
  // exists.
  return runs != nullptr ? &runs->GetLevelRuns() : nullptr;
}

int CFrame::Allocate(int newWidth, int newHeight, int depth)
{
  // A plain frame of the same size and depth keeps its block together with its old pixel values; a
  // newly allocated block starts zeroed. A borrowed block is not reused this way.
  if (newWidth == m_width && newHeight == m_height && depth == GetBitDepth() && m_pixelData != nullptr &&
      !m_pixelsBorrowed && (m_format & FrameEncodingMask) == FrameEncodingPlain) {
    return GetPitch();
  }
  // Unlike a bare size change, new plain pixels also drop the encoding: a
  // frame that claimed runs over plain pixels would be read past its rows.
  FreeStreams();
  SetEncoding(FrameEncodingPlain);
  m_format &= ~FrameRunLengthFlag;
  // Sizes are stored in 16 bits. Without this test a width of 70000 would be cut to 4464; instead
  // both sides become 0.
  const bool sizeValid = newWidth >= 0 && newHeight >= 0 && newWidth <= 0xFFFF && newHeight <= 0xFFFF;
  m_width = static_cast<std::uint16_t>(sizeValid ? newWidth : 0);
  m_height = static_cast<std::uint16_t>(sizeValid ? newHeight : 0);
  SetBitDepth(depth);
  const int bytesPerPixel = GetBytesPerPixel();
  // An unknown depth leaves the frame with its size but no pixels, and the pitch is 0.
  if (bytesPerPixel == 0) {
    return 0;
  }
  // Computed as size_t because the product of two 16-bit sides and the pixel size can exceed 32
  // bits.
  const std::size_t bytes = static_cast<std::size_t>(m_width) * m_height * bytesPerPixel;
  if (bytes != 0) {
    m_pixelData = new std::uint8_t[bytes]();
  }
  // The pitch is counted in pixels and equals the width: rows follow each other without padding,
  // which FillBytes relies on.
  return m_width;
}

void CFrame::BuildRowOffsets(int pitch, bool rebuild)
{
  m_widthBits = FloorLog2(m_width);
  m_heightBits = FloorLog2(m_height);
  // The offsets go back to 0 here, so SetOffsets has to come after any Create, as in CopyFrom.
  m_offsetX = m_offsetY = 0;
  // A height of 0 skips the rebuild; Create and BorrowPixels then put in the two-entry table
  // themselves.
  if (rebuild && m_height != 0) {
    delete[] m_rowOffsets;
    m_rowOffsets = BuildRowOffsetTable(static_cast<std::uint32_t>(std::max(pitch, 0)), m_height);
  }
}

void CFrame::Create(int newWidth, int newHeight, int depth)
{
  const int pitch = Allocate(newWidth, newHeight, depth);
  BuildRowOffsets(pitch, true);
  if (m_height == 0) {
    // Keep the two-entry table consistent with an empty frame.
    delete[] m_rowOffsets;
    m_rowOffsets = BuildRowOffsetTable(static_cast<std::uint32_t>(pitch), 2);
  }
}

void CFrame::FreePixels()
{
  FreeStreams();
  delete[] m_rowOffsets;
  // The main table is replaced, not set to null, so code that reads its first entries still finds
  // zeros. The palette and the offsets are kept.
  m_rowOffsets = BuildRowOffsetTable(0, 2);
  m_width = m_height = 0;
  m_format &= ~(FrameEncodingMask | FrameDepthMask | FrameRunLengthFlag);
}

// Forgets the blocks and tables without freeing them. Whoever calls this must already hold the
// pointers, the main row table included, and free them later. Size and format stay as they were.
void CFrame::DetachPixels()
{
  m_pixelData = m_alphaData = m_translucentData = nullptr;
  m_alphaRowOffsets = m_translucentRowOffsets = nullptr;
  m_mainCapacity = m_alphaCapacity = m_translucentCapacity = 0;
  m_rowOffsets = BuildRowOffsetTable(0, 2);
  m_drawingRuns.reset();
}

void CFrame::BorrowPixels(std::uint8_t* pixels, int newWidth, int newHeight, int depth)
{
  const bool sizeValid = newWidth >= 0 && newHeight >= 0 && newWidth <= 0xFFFF && newHeight <= 0xFFFF;
  // A span frame keeps its deferred mode; any other frame reads the block as plain rows.
  const bool spans = (m_format & FrameEncodingMask) == FrameEncodingSpans;
  FreeStreams();
  SetEncoding(spans ? FrameEncodingSpans : FrameEncodingPlain);
  m_width = static_cast<std::uint16_t>(sizeValid ? newWidth : 0);
  m_height = static_cast<std::uint16_t>(sizeValid ? newHeight : 0);
  SetBitDepth(depth);
  // The table is built with the width as pitch, so the borrowed rows must follow each other
  // without padding.
  BuildRowOffsets(m_width, true);
  if (m_height == 0) {
    delete[] m_rowOffsets;
    m_rowOffsets = BuildRowOffsetTable(m_width, 2);
  }
  SetBorrowedPixelPointer(pixels);
}

void CFrame::SetBorrowedPixelPointer(std::uint8_t* pixels)
{
  // The first borrowed block releases what the frame owned. Later calls just swap the pointer,
  // keeping size and row table, so the new block must have the same layout and outlive its use
  // here.
  if (!m_pixelsBorrowed) {
    FreeStreams();
  }
  m_pixelData = pixels;
  m_pixelsBorrowed = true;
}

void CFrame::SetOffsets(int x, int y)
{
  // Kept in 16 bits, so callers must stay within -32768 to 32767.
  m_offsetX = static_cast<std::int16_t>(x);
  m_offsetY = static_cast<std::int16_t>(y);
}

std::uint8_t* CFrame::GetPixelAddress(int x, int y) const
{
  // The table counts pixels and the sum is scaled to bytes: at 24 bits and width 100, pixel (5, 2)
  // lies at (200 + 5) * 3 = 615. Nothing is checked, so callers clip or use ToPixel first.
  return m_pixelData + (m_rowOffsets[y] + x) * static_cast<std::size_t>(GetBytesPerPixel());
}

void CFrame::PutPixel8(int fx, int fy, std::uint8_t value)
{
  int x, y;
  if (GetBitDepth() != 8 || !HasPlainPixels() || !ToPixel(fx, fy, x, y)) {
    return;
  }
  *GetPixelAddress(x, y) = value;
}

// Takes over the block and the table, both allocated with new[], and frees the ones held before.
// Passing the block that the frame already owns would leave it holding freed memory.
void CFrame::SetStream(EFrameStream stream, std::uint8_t* block, std::uint32_t capacity, std::uint32_t* table)
{
  switch (stream) {
  case EFrameStream::Main:
    if (!m_pixelsBorrowed) {
      delete[] m_pixelData;
    }
    m_pixelsBorrowed = false;
    delete[] m_rowOffsets;
    m_pixelData = block;
    // The main row table is never left null, unlike the tables of the side streams, which
    // GetStream tests for.
    m_rowOffsets = table != nullptr ? table : BuildRowOffsetTable(0, 2);
    m_mainCapacity = block != nullptr ? capacity : 0;
    // The old form describes the replaced block; DeriveDrawingRuns has to be called for the new
    // one.
    m_drawingRuns.reset();
    break;
  case EFrameStream::Alpha:
    delete[] m_alphaData;
    delete[] m_alphaRowOffsets;
    m_alphaData = block;
    m_alphaRowOffsets = table;
    m_alphaCapacity = block != nullptr ? capacity : 0;
    break;
  case EFrameStream::Translucent:
    delete[] m_translucentData;
    delete[] m_translucentRowOffsets;
    m_translucentData = block;
    m_translucentRowOffsets = table;
    m_translucentCapacity = block != nullptr ? capacity : 0;
    break;
  }
}

// Swaps the pointer and nothing else: capacity, row table and ownership flag still describe the
// old block. The new block must therefore have the same layout, and the caller should put the old
// one back before the frame frees its streams. Meanwhile the frame's own drawing form no longer
// matches, and it counts again once its block is back.
std::uint8_t* CFrame::ExchangeStreamBlock(EFrameStream stream, std::uint8_t* block)
{
  std::uint8_t** held = stream == EFrameStream::Main    ? &m_pixelData
                        : stream == EFrameStream::Alpha ? &m_alphaData
                                                        : &m_translucentData;
  std::uint8_t* previous = *held;
  *held = block;
  return previous;
}

SRunStream CFrame::GetStream(EFrameStream stream) const
{
  SRunStream result;
  const std::uint8_t* block = nullptr;
  const std::uint32_t* table = nullptr;
  std::uint32_t capacity = 0;
  switch (stream) {
  case EFrameStream::Main:
    block = m_pixelData;
    table = m_rowOffsets;
    capacity = m_mainCapacity;
    break;
  case EFrameStream::Alpha:
    block = m_alphaData;
    table = m_alphaRowOffsets;
    capacity = m_alphaCapacity;
    break;
  case EFrameStream::Translucent:
    block = m_translucentData;
    table = m_translucentRowOffsets;
    capacity = m_translucentCapacity;
    break;
  }
  // A block needs at least the four bytes of its size field before ReadBlockSize may read it. A
  // refused stream comes back empty and fails Exists.
  if (block == nullptr || table == nullptr || capacity < 4) {
    return result;
  }
  result.block = block;
  // The size written in the block is not believed beyond the allocation: a field saying 500 in a
  // block of 300 gives 300, so a walk ends inside the memory.
  result.size = std::min(ReadBlockSize(block), capacity);
  result.rowOffsets = table;
  return result;
}

// ---- Blits ----

bool CFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  if (m_pixelData == nullptr || source == nullptr || blitter == nullptr) {
    return false;
  }
  // The source rectangle becomes local at once, while the destination keeps its offsets until it
  // has been clipped against the bounds, which include them.
  CRect s = MovedRect(sourceRect, -static_cast<std::int64_t>(source->GetOffsetX()),
                      -static_cast<std::int64_t>(source->GetOffsetY()));
  CRect d = destRect;
  CRect bounds;
  GetBounds(bounds);
  if (!ClipBlitRects(bounds, s, d)) {
    return false;
  }
  d = MovedRect(d, -static_cast<std::int64_t>(m_offsetX), -static_cast<std::int64_t>(m_offsetY));
  // False when the blitter has no routine for the pair: nothing was drawn.
  return BlitWithBlitter(source, s, d, blitter);
}

// Both rectangles are local here, without offsets. They are clipped again because callers such as
// CopyRect come in directly with rectangles that may pass the source's edges.
bool CFrame::BlitWithBlitter(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  if (source == nullptr || blitter == nullptr || m_pixelData == nullptr || source->GetPixelData() == nullptr) {
    return false;
  }
  const BlitRoutine routine = blitter->FindRoutine(*source, *this);
  if (routine == nullptr) {
    return false;
  }
  CRect s = sourceRect;
  CRect d = destRect;
  const CRect sourceArea(0, 0, source->GetWidth(), source->GetHeight());
  const CRect destArea(0, 0, m_width, m_height);
  if (blitter->TilesSource()) {
    // Only the destination is clipped; the routine wraps the start position.
    if (source->GetWidth() <= 0 || source->GetHeight() <= 0 || !ClipBlitRects(destArea, s, d)) {
      return false;
    }
  } else if (blitter->KeepsSourceSize()) {
    // Both rectangles stay inside their frames, moving together.
    if (!ClipBlitRects(sourceArea, d, s) || !ClipBlitRects(destArea, s, d)) {
      return false;
    }
    const std::int64_t w = std::min(s.Width(), d.Width());
    const std::int64_t h = std::min(s.Height(), d.Height());
    if (w <= 0 || h <= 0) {
      // The second clip can move the source past its other side: nothing
      // is left to draw (and a negative size would wrap the rectangles).
      return false;
    }
    s.right = static_cast<std::int32_t>(s.left + w);
    d.right = static_cast<std::int32_t>(d.left + w);
    s.bottom = static_cast<std::int32_t>(s.top + h);
    d.bottom = static_cast<std::int32_t>(d.top + h);
  } else if (!IntersectRect(sourceArea, s) || !IntersectRect(destArea, d)) {
    // The two sizes may differ for these blitters, so each rectangle is clipped by itself; an
    // empty overlap on either side draws nothing.
    return false;
  }
  routine(source, s, this, d, blitter);
  return true;
}

// ---- Fills ----

void CFrame::ClearRect(const CRect& rect)
{
  const int bytesPerPixel = GetBytesPerPixel();
  // 32-bit frames are left untouched here, as in Clear.
  if (!HasPlainPixels() || bytesPerPixel == 0 || bytesPerPixel == 4) {
    return;
  }
  CRect r = rect;
  CRect bounds;
  GetBounds(bounds);
  if (!IntersectRect(bounds, r)) {
    return;
  }
  // Clipping used the offsets; from here on the rectangle must be local for GetPixelAddress.
  r = MovedRect(r, -m_offsetX, -m_offsetY);
  for (int y = r.top; y < r.bottom; ++y) {
    std::memset(GetPixelAddress(r.left, y), 0, static_cast<std::size_t>(r.Width()) * bytesPerPixel);
  }
}

void CFrame::Clear()
{
  const int bytesPerPixel = GetBytesPerPixel();
  // The offsets play no part because the whole frame is cleared by local rows.
  if (!HasPlainPixels() || bytesPerPixel == 0 || bytesPerPixel == 4) {
    return;
  }
  // The rows of a memory frame are back to back; stop at the last row's end.
  for (int y = 0; y < m_height; ++y) {
    std::memset(GetPixelAddress(0, y), 0, static_cast<std::size_t>(m_width) * bytesPerPixel);
  }
}

void CFrame::FillRow(std::uint8_t* row, int count, const CColor& color)
{
  switch (GetBitDepth()) {
  case 8: {
    CColor lookup = color;
    std::memset(row, lookup.GetPaletteIndex(), static_cast<std::size_t>(count));
    break;
  }
  case 16: {
    const std::uint16_t value = color.GetPixel16();
    // Rows of 16-bit pixels start on even addresses.
    if (count >= static_cast<int>(kWideFillMinimum)) {
      FillPixels16Wide(reinterpret_cast<std::uint16_t*>(row), value, static_cast<std::uint32_t>(count));
      break;
    }
    for (int i = 0; i < count; ++i) {
      std::memcpy(row + 2 * i, &value, 2);
    }
    break;
  }
  case 24:
    for (int i = 0; i < count; ++i) {
      // 24-bit pixels are stored blue first, the order GetPixelIndex puts together again.
      row[3 * i] = color.GetCopyBlue();
      row[3 * i + 1] = color.GetCopyGreen();
      row[3 * i + 2] = color.GetCopyRed();
    }
    break;
  default:
    break;
  }
}

// Overwrites the whole frame; unlike FillRect it does not blend by the colour's alpha at 16 bits.
void CFrame::Fill(const CColor* color)
{
  const int depth = GetBitDepth();
  if (color == nullptr || !HasPlainPixels() || depth == 0 || depth == 32) {
    return;
  }
  for (int y = 0; y < m_height; ++y) {
    FillRow(GetPixelAddress(0, y), m_width, *color);
  }
}

void CFrame::FillBytes(std::uint8_t value)
{
  if (!HasPlainPixels()) {
    return;
  }
  // One call covers all rows because they have no padding. Every byte gets the value, so 0x12
  // makes the 16-bit pixel 0x1212.
  std::memset(m_pixelData, value, static_cast<std::size_t>(GetBytesPerPixel()) * m_height * m_width);
}

void CFrame::BlendRow16(std::uint16_t* row, int count, const CColor& color, bool useMmx)
{
  const SpanFillAlphaRoutine blend = useMmx ? SpanGeneral::kFillAlphaMmx : SpanGeneral::kFillAlpha;
  blend(row, color.GetPixel16(), color.GetAlpha(), static_cast<std::uint32_t>(count));
}

bool CFrame::FillRect(const CRect& rect, const CColor* color)
{
  const int depth = GetBitDepth();
  if (color == nullptr || !HasPlainPixels() || depth == 0 || depth == 32) {
    return false;
  }
  CRect r = rect;
  CRect bounds;
  GetBounds(bounds);
  if (!IntersectRect(bounds, r)) {
    return false;
  }
  r = MovedRect(r, -m_offsetX, -m_offsetY);
  const int count = static_cast<int>(r.Width());
  // Blending exists at 16 bits; the other depths overwrite whatever the alpha is. Alpha 255 takes
  // the opaque path, which gives the plain colour.
  const bool blend = depth == 16 && color->GetAlpha() < 255;
  // The processor is asked once for the whole rectangle, not once for each row.
  const bool useMmx = blend && HasMmx();
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* row = GetPixelAddress(r.left, y);
    if (blend) {
      BlendRow16(reinterpret_cast<std::uint16_t*>(row), count, *color, useMmx);
    } else {
      FillRow(row, count, *color);
    }
  }
  return true;
}

// ---- Lines and pixels ----

void CFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  const int depth = GetBitDepth();
  if (color == nullptr || !HasPlainPixels() || depth == 0 || depth == 32) {
    return;
  }
  CRect bounds;
  GetBounds(bounds);
  // ClipLine moves the end points themselves, so the steps below are computed from the visible
  // part of the line.
  if (!ClipLine(bounds, x1, y1, x2, y2)) {
    return;
  }
  x1 -= m_offsetX;
  x2 -= m_offsetX;
  y1 -= m_offsetY;
  y2 -= m_offsetY;
  CColor lookup = *color;
  // Looked up once here, since the search would otherwise be repeated for each pixel of the line.
  const std::uint8_t index = depth == 8 ? static_cast<std::uint8_t>(lookup.GetPaletteIndex()) : 0;
  auto plot = [&](int x, int y) {
    if (!IsInside(x, y)) {
      return; // clipping keeps every point inside; this only guards rounding
    }
    std::uint8_t* p = GetPixelAddress(x, y);
    if (depth == 8) {
      *p = index;
    } else if (depth == 16) {
      const std::uint16_t value = lookup.GetPixel16();
      std::memcpy(p, &value, 2);
    } else {
      p[0] = lookup.GetCopyBlue();
      p[1] = lookup.GetCopyGreen();
      p[2] = lookup.GetCopyRed();
    }
  };
  const int dx = x2 - x1, dy = y2 - y1;
  const int adx = std::abs(dx), ady = std::abs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int x = x1, y = y1;
  // The longer axis moves one pixel a step and the other follows when the error fills up. A line
  // from (0, 0) to (5, 2) starts with error 5 >> 1 = 2 and plots (0,0), (1,0), (2,1), (3,1),
  // (4,2), (5,2). Starting at half keeps the steps centred.
  if (adx < ady) {
    int error = ady >> 1;
    for (int i = 0; i <= ady; ++i) {
      plot(x, y);
      y += sy;
      error += adx;
      if (error >= ady) {
        error -= ady;
        x += sx;
      }
    }
  } else {
    int error = adx >> 1;
    // Both ends are drawn, hence <=. A single point has both distances 0, lands in this branch and
    // is plotted once.
    for (int i = 0; i <= adx; ++i) {
      plot(x, y);
      x += sx;
      error += ady;
      if (error >= adx && adx != 0) {
        error -= adx;
        y += sy;
      }
    }
  }
}

void CFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  if (color != nullptr && HasPlainPixels()) {
    DrawAntialiasedLine(this, *color, x1, y1, x2, y2);
  }
}

void CFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color, const CRect& clip)
{
  if (color != nullptr && HasPlainPixels()) {
    DrawAntialiasedLine(this, *color, x1, y1, x2, y2, &clip);
  }
}

// Unlike the fills and DrawLine, this also writes 32-bit frames.
void CFrame::PutPixel(int fx, int fy, const CColor* color)
{
  int x, y;
  if (color == nullptr || !HasPlainPixels() || !ToPixel(fx, fy, x, y)) {
    return;
  }
  std::uint8_t* p = GetPixelAddress(x, y);
  CColor lookup = *color;
  switch (GetBitDepth()) {
  case 8:
    *p = static_cast<std::uint8_t>(lookup.GetPaletteIndex());
    break;
  case 16: {
    const std::uint16_t value = lookup.GetPixel16();
    std::memcpy(p, &value, 2);
    break;
  }
  case 24:
    p[0] = lookup.GetCopyBlue();
    p[1] = lookup.GetCopyGreen();
    p[2] = lookup.GetCopyRed();
    break;
  case 32: {
    const std::uint32_t value = lookup.GetBGRA();
    std::memcpy(p, &value, 4);
    break;
  }
  default:
    break;
  }
}

// The value of the first run that covers (x, y), searching the main, the
// translucent and (when it holds pixels) the alpha stream.
std::uint32_t CFrame::FindEncodedValue(int x, int y, bool& found) const
{
  found = false;
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  const int bytesPerPixel = GetBytesPerPixel();
  // Otherwise the alpha stream is not taken for pixels, and its runs must not be read as colours.
  const bool alphaHoldsPixels = encoding == 1 && (GetBitDepth() == 32 || m_translucentData == nullptr);
  std::uint32_t value = 0;
  for (EFrameStream which : {EFrameStream::Main, EFrameStream::Translucent, EFrameStream::Alpha}) {
    if (which == EFrameStream::Alpha && !alphaHoldsPixels) {
      continue;
    }
    const SRunStream stream = GetStream(which);
    if (!stream.Exists()) {
      continue;
    }
    WalkByteRunRow(stream, stream.rowOffsets[y], m_width, bytesPerPixel, [&](const SRunInfo& run) {
      // The walk has no early exit, so found makes it ignore the runs after the first hit. A run
      // starting at 4 with 3 pixels covers 4, 5 and 6.
      if (found || x < run.start || x >= run.start + run.count) {
        return;
      }
      found = true;
      // Cleared first because fewer than four bytes may be copied, and the rest must read as 0.
      value = 0;
      std::memcpy(&value, run.pixels + static_cast<std::size_t>(x - run.start) * bytesPerPixel, bytesPerPixel);
    });
    // A pixel of value 0 counts as not there, so the next stream is tried. A result of 0 therefore
    // means either uncovered or stored as 0.
    if (found && value != 0) {
      return value;
    }
    found = false;
  }
  return 0;
}

// Asks whether a run covers the pixel, not what it holds: a covered pixel of value 0 is set here,
// while IsPixelSet calls a plain pixel of value 0 unset.
bool CFrame::IsEncodedPixelSet(int x, int y) const
{
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  if (GetBitDepth() == 32) {
    return false;
  }
  if (encoding == FrameEncodingPackedRuns) {
    bool covered = false;
    // For packed runs the alpha stream is not searched.
    for (EFrameStream which : {EFrameStream::Main, EFrameStream::Translucent}) {
      const SRunStream stream = GetStream(which);
      if (stream.Exists()) {
        WalkPackedRunRow(stream, stream.rowOffsets[y], m_width, GetBytesPerPixel(), [&](const SRunInfo& run) {
          covered = covered || (x >= run.start && x < run.start + run.count);
        });
      }
    }
    return covered;
  }
  if (encoding != FrameEncodingBandedRuns && encoding != FrameEncodingByteRuns) {
    return false;
  }
  bool covered = false;
  // With a translucent stream present, the alpha stream does not count as coverage.
  const bool searchAlpha = encoding == FrameEncodingBandedRuns && m_translucentData == nullptr;
  for (EFrameStream which : {EFrameStream::Main, EFrameStream::Translucent, EFrameStream::Alpha}) {
    if (which == EFrameStream::Alpha && !searchAlpha) {
      continue;
    }
    const SRunStream stream = GetStream(which);
    if (stream.Exists()) {
      WalkByteRunRow(stream, stream.rowOffsets[y], m_width, GetBytesPerPixel(),
                     [&](const SRunInfo& run) { covered = covered || (x >= run.start && x < run.start + run.count); });
    }
  }
  return covered;
}

std::uint32_t CFrame::GetPixelIndex(int fx, int fy)
{
  int x, y;
  if (m_pixelData == nullptr || !ToPixel(fx, fy, x, y)) {
    return 0;
  }
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  if (encoding == FrameEncodingPlain) {
    const std::uint8_t* p = GetPixelAddress(x, y);
    switch (GetBitDepth()) {
    case 8:
      return *p;
    case 16:
      return Read16(p);
    case 24:
      // The bytes 1, 2, 3 give 1 + 512 + 196608 = 197121, with blue in the low byte.
      return p[0] + 256u * p[1] + 65536u * p[2];
    case 32: {
      std::uint32_t value;
      std::memcpy(&value, p, 4);
      return value;
    }
    default:
      return 0;
    }
  }
  const int depth = GetBitDepth();
  // Other encodings and depths, packed runs among them, read as 0; use IsPixelSet to test coverage
  // there.
  const bool handled = (encoding == FrameEncodingBandedRuns && depth >= 8 && depth <= 24) ||
                       (encoding == FrameEncodingByteRuns && (depth == 8 || depth == 16));
  if (!handled) {
    return 0;
  }
  bool found;
  return FindEncodedValue(x, y, found);
}

bool CFrame::IsPixelSet(int x, int y)
{
  int fx, fy;
  if (m_pixelData == nullptr || !ToPixel(x, y, fx, fy)) {
    return false;
  }
  if ((m_format & FrameEncodingMask) == FrameEncodingPlain) {
    // GetPixelIndex subtracts the offsets itself and so gets the original position, while
    // IsEncodedPixelSet below takes the local one.
    return GetPixelIndex(x, y) != 0;
  }
  return IsEncodedPixelSet(fx, fy);
}

bool CFrame::GetPixelColor(int x, int y, CColor* color)
{
  int fx, fy;
  if (color == nullptr || m_pixelData == nullptr || !ToPixel(x, y, fx, fy)) {
    return false;
  }
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  const int depth = GetBitDepth();
  if (encoding == FrameEncodingPackedRuns) {
    // Packed runs are not decoded to colours: a covered pixel reports a light grey and an
    // uncovered one black.
    if (IsEncodedPixelSet(fx, fy)) {
      color->Set(224, 224, 224, 255);
    } else {
      color->Set(0, 0, 0, 255);
    }
    return true;
  }
  if (encoding == FrameEncodingBandedRuns && depth == 32) {
    return false;
  }
  const bool plainKnown = encoding == FrameEncodingPlain && depth >= 8 && depth <= 24;
  const bool encodedKnown = (encoding == FrameEncodingBandedRuns || encoding == FrameEncodingByteRuns) &&
                            (depth == 8 || depth == 16 || (depth == 24 && encoding == FrameEncodingBandedRuns));
  if (!plainKnown && !encodedKnown) {
    return true; // kinds without a decoded value leave the colour as it is
  }
  const std::uint32_t v = GetPixelIndex(x, y);
  switch (depth) {
  case 8:
    color->SetFromPaletteIndex(static_cast<int>(v));
    break;
  case 16:
    // Takes the 5-6-5 fields apart and shifts each to the top of its byte. The low bits stay 0, so
    // 0xFFFF gives 248, 252, 248 and not full white.
    color->Set(static_cast<int>((v >> 11) << 3), static_cast<int>((v >> 3) & 0xFC), static_cast<int>((v & 0x1F) << 3),
               255);
    break;
  default:
    color->Set(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF), 255);
    break;
  }
  return true;
}

void CFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  // The map must have 256 entries because any pixel byte may be used as an index into it.
  if (map == nullptr || !map->HasData() || map->GetSize() < 256 || !HasPlainPixels()) {
    return;
  }
  CRect r = rect;
  CRect bounds;
  GetBounds(bounds);
  if (!IntersectRect(bounds, r)) {
    return;
  }
  const std::uint8_t* table = map->GetData();
  const int depth = GetBitDepth();
  if (depth == 8) {
    const CRect local = MovedRect(r, -m_offsetX, -m_offsetY);
    for (int y = local.top; y < local.bottom; ++y) {
      std::uint8_t* p = GetPixelAddress(local.left, y);
      for (std::int64_t i = 0; i < local.Width(); ++i) {
        p[i] = table[p[i]];
      }
    }
    return;
  }
  if (depth != 16 && depth != 24) {
    return;
  }
  // Pixels of true colour are scaled by how the map moves the palette's grey.
  CPaletteValue& game = GetGamePalette();
  // The entry nearest to mid grey stands for the whole map: if the map sends a grey of 128 to one
  // of 64, the factor is 0.5 and all true-colour pixels darken by half.
  const int grey = game.FindNearest(128, 128, 128, 0, 256);
  std::uint8_t r0, g0, b0, r1, g1, b1;
  game.GetEntry(grey, r0, g0, b0);
  game.GetEntry(table[grey], r1, g1, b1);
  if (b0 == 0) {
    return; // no palette loaded (or a black grey): no factor to apply
  }
  const float factor = static_cast<float>(b1) / static_cast<float>(b0);
  if (depth == 16) {
    CColor shade;
    // At 16 bits the factor becomes an overlay. Factor 2 gives white at alpha 0.2 * 255 = 51, and
    // factor 0.5 gives black at alpha 127. Brightening reaches full white at factor 6, where min
    // stops it.
    if (factor > 1.0f) {
      shade.Set(255, 255, 255, static_cast<int>(std::min((factor - 1.0f) * 0.2f, 1.0f) * 255.0f));
    } else {
      shade.Set(0, 0, 0, static_cast<int>((1.0f - factor) * 255.0f));
    }
    // r still includes the offsets, as FillRect expects; the 24-bit path below makes its own local
    // copy.
    FillRect(r, &shade);
    return;
  }
  // Built again just when the factor changes. With factor 1.5, byte 100 becomes 150 and 200 stops
  // at 255 instead of wrapping to 44.
  if (factor != g_remap24Factor) {
    for (int i = 0; i < 256; ++i) {
      g_remap24Table[i] = static_cast<std::uint8_t>(std::min(std::lround(factor * static_cast<float>(i)), 255L));
    }
    g_remap24Factor = factor;
  }
  const CRect local = MovedRect(r, -m_offsetX, -m_offsetY);
  for (int y = local.top; y < local.bottom; ++y) {
    std::uint8_t* p = GetPixelAddress(local.left, y);
    // The three channels use the same table, so the row is handled as plain bytes.
    for (std::int64_t i = 0; i < local.Width() * 3; ++i) {
      p[i] = g_remap24Table[p[i]];
    }
  }
}

// ---- Copies and palettes ----

void CFrame::CopyRect(CFrameInterface* source, const CRect& rect)
{
  // Negative sizes become 0 and large ones stop at the 16-bit limit that Create accepts.
  const std::int64_t w = std::clamp<std::int64_t>(rect.Width(), 0, 0xFFFF);
  const std::int64_t h = std::clamp<std::int64_t>(rect.Height(), 0, 0xFFFF);
  Create(static_cast<int>(w), static_cast<int>(h), source->GetBitDepth());
  if (w > 0 && h > 0) {
    const CRect s = MovedRect(rect, -static_cast<std::int64_t>(source->GetOffsetX()),
                              -static_cast<std::int64_t>(source->GetOffsetY()));
    // Called directly because both rectangles are already local. The result is not used: parts of
    // the rectangle outside the source are not written.
    BlitWithBlitter(source, s, CRect(0, 0, static_cast<int>(w), static_cast<int>(h)), &DefaultBlitter());
  }
  // Tests the pointer itself, since GetPalette would create an empty palette in a source that has
  // none. Sources that are not a CFrame pass no palette on.
  if (auto* frame = dynamic_cast<CFrame*>(source); frame != nullptr && frame->m_palette != nullptr && frame != this) {
    SetPalette(*frame->m_palette);
  }
}

void CFrame::CopyFrom(CFrameInterface* source)
{
  CRect bounds;
  source->GetBounds(bounds);
  CopyRect(source, bounds);
  // Must come last, because CopyRect goes through Create, which sets the offsets to 0.
  SetOffsets(source->GetOffsetX(), source->GetOffsetY());
}

void CFrame::SetPalette(const CPaletteValue& value)
{
  CPaletteValue& own = GetPalette();
  own.CopyFrom(value);
  // The flag is raised just for a palette that holds data, so copying an empty one does not mark
  // the frame as having a palette.
  if (own.HasData()) {
    m_format |= FramePaletteFlag;
  }
}

// Creates the palette on first use, so even a read allocates one. The frame owns it, and the
// format flag is not touched here.
CPaletteValue& CFrame::GetPalette()
{
  if (m_palette == nullptr) {
    m_palette = new CPaletteValue();
  }
  return *m_palette;
}

void CFrame::CreateDefaultPalette()
{
  GetPalette().SetKind(PaletteKindPalette);
  m_format |= FramePaletteFlag;
}

void CFrame::FreePalette()
{
  delete m_palette;
  m_palette = nullptr;
  // The flag goes with the palette, so the format does not claim one that is gone.
  m_format &= ~FramePaletteFlag;
}
