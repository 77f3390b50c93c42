/*
 * Draws into a 16-bit span-encoded or other frame are put off until the frame is flushed. Fills
 * and masked tiles claim row spans in the frame's coverage and push one piece per part they get;
 * other blits are pushed whole without a claim. BeginFrame starts the deferred stack, the draws
 * push onto it, and Flush runs the replay routines, which pop their arguments and write the
 * pixels. Two file-wide pointers connect the steps: the coverage that tiles claim from, and the
 * frame being replayed.
 */
#include "graphics/SpanBufferFrame.h"

#include "core/PropertyBuilder.h"
#include "graphics/BlitRoutines.h"
#include "graphics/Blitter.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/DeferredDrawStack.h"
#include "graphics/TileBlitters.h"

#include <cstring>

namespace
{

CSpanBufferFrame* g_currentSpanFrame = nullptr;
CSpanCoverage* g_currentSpanCoverage = nullptr;

template <class T> DeferredValue AsValue(T* pointer)
{
  return reinterpret_cast<DeferredValue>(pointer);
}

// Going through 32 unsigned bits keeps a negative number from filling the upper half of a wider
// DeferredValue; PopInt reverses it, so -5 travels as 0xFFFFFFFB and comes back as -5.
DeferredValue AsValue(std::int32_t value)
{
  return static_cast<DeferredValue>(static_cast<std::uint32_t>(value));
}

std::int32_t PopInt()
{
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(PopDeferred()));
}

template <class T> T* PopPointer()
{
  return reinterpret_cast<T*>(PopDeferred());
}

// ---- Replay routines: each pops its arguments in reverse push order ----

void ReplayRowFill()
{
  const auto colour = static_cast<std::uint32_t>(PopDeferred());
  const std::int32_t x1 = PopInt(), x0 = PopInt(), y = PopInt();
  CSpanBufferFrame* frame = g_currentSpanFrame;
  // Tested after the pops, so that a piece removes its own arguments from the stack even when it
  // draws nothing.
  if (frame == nullptr) {
    return;
  }
  // Deferred fills are opaque: the colour's channels at alpha 255.
  static CColor scratch;
  static std::uint32_t lastValue = 0;
  // The rows of one fill carry the same value, so the scratch colour is set again just when the
  // value changes.
  if (colour != lastValue) {
    // The value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x00FF8040 gives
    // 255, 128, 64.
    scratch.Set(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>(colour & 0xFF), 255);
    lastValue = colour;
  }
  switch (frame->GetBitDepth()) {
  case 8:
    std::memset(BlitRoutines::PixelAt(frame, x0, y, 1), scratch.GetPaletteIndex(), static_cast<std::size_t>(x1 - x0));
    break;
  case 16: {
    // The pointer is taken at column 0 because the loop indexes by frame column; x1 is exclusive.
    auto* row = reinterpret_cast<std::uint16_t*>(BlitRoutines::PixelAt(frame, 0, y, 2));
    const std::uint16_t pixel = scratch.GetPixel16();
    for (int x = x0; x < x1; ++x) {
      row[x] = pixel;
    }
    break;
  }
  case 24:
  case 32: {
    // Blue, green, red in memory; a fourth byte is left as it is.
    const int bytes = frame->GetBitDepth() / 8;
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour >> 16)};
    std::uint8_t* p = BlitRoutines::PixelAt(frame, x0, y, bytes);
    for (int x = x0; x < x1; ++x, p += bytes) {
      std::memcpy(p, bgr, 3);
    }
    break;
  }
  default:
    break;
  }
}

void ReplayBlit()
{
  // The arguments come off in the reverse of the push in BlitWithBlitter. Source and blitter
  // travel as bare pointers, so both must live until the flush.
  auto* source = PopPointer<CFrameInterface>();
  CRect s, d;
  s.bottom = PopInt();
  s.right = PopInt();
  s.top = PopInt();
  s.left = PopInt();
  d.bottom = PopInt();
  d.right = PopInt();
  d.top = PopInt();
  d.left = PopInt();
  auto* blitter = PopPointer<CBlitter>();
  const std::int32_t level = PopInt();
  CSpanBufferFrame* frame = g_currentSpanFrame;
  if (frame == nullptr || blitter == nullptr) {
    return;
  }
  // The blitter's own alpha is put back after the draw, since other callers and pieces use the
  // same object. A level of 128 replays as about 0.502.
  const float alpha = blitter->GetAlpha();
  blitter->SetAlpha(static_cast<float>(level) / 255.0f);
  // Immediate mode gives the frame the plain encoding, so routines for plain destinations match.
  // The qualified call then skips the override that would defer the blit again.
  frame->SetImmediate(true);
  frame->CFrame::BlitWithBlitter(source, s, d, blitter);
  blitter->SetAlpha(alpha);
  frame->SetImmediate(false);
}

void ReplayTiledSpan()
{
  const auto count = static_cast<std::uint32_t>(PopDeferred());
  const auto column = static_cast<std::uint32_t>(PopDeferred());
  const auto mask = static_cast<std::uint32_t>(PopDeferred());
  const auto* sourceRow = PopPointer<const std::uint16_t>();
  const auto destOffset = static_cast<std::size_t>(PopDeferred());
  CSpanBufferFrame* frame = g_currentSpanFrame;
  if (frame == nullptr || frame->GetPixelData() == nullptr) {
    return;
  }
  auto* dest = reinterpret_cast<std::uint16_t*>(frame->GetPixelData() + destOffset);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The mask wraps the column around the tile: with mask 63 and column 62, the pixels read are
    // 62, 63, 0, 1.
    dest[i] = sourceRow[(column + i) & mask];
  }
}

// MaskedTileBlitter into a deferred span frame: claim, then push the pieces.
void TileIntoSpans(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter*)
{
  CSpanCoverage* coverage = g_currentSpanCoverage;
  if (coverage == nullptr) {
    return;
  }
  // Tile sizes are powers of two, so size minus one serves as the wrap mask: 6 width bits give 64
  // columns and mask 63.
  const std::uint32_t columnMask = (1u << source->GetWidthBits()) - 1;
  const std::uint32_t rowMask = (1u << source->GetHeightBits()) - 1;
  const std::uint8_t* base = dest->GetPixelData();
  for (int k = 0; k < d.bottom - d.top; ++k) {
    const int y = d.top + k;
    // Unsigned arithmetic lets a negative top wrap properly: -1 with mask 63 is row 63.
    const auto row = static_cast<int>((static_cast<std::uint32_t>(s.top) + k) & rowMask);
    const std::uint8_t* sourceRow = BlitRoutines::PixelAt(source, 0, row, 2);
    const int n = coverage->ClaimRowSpan(y, d.left, d.right);
    const SSpanPart* parts = coverage->GetResults();
    for (int i = 0; i < n; ++i) {
      const SSpanPart part = parts[i];
      // The destination as an offset into the pixels: the frame's block may
      // move before the flush (the terrain's tile heap compacts).
      const auto destOffset = static_cast<DeferredValue>(BlitRoutines::PixelAt(dest, part.start, y, 2) - base);
      // The source column moves along with the clipped start: s.left 10, d.left 100 and a part
      // from 120 to 150 give column 30 and count 30. The source row is kept as an address, so the
      // source's pixels must stay in place until the flush.
      PushDeferredPiece({destOffset, AsValue(sourceRow), columnMask,
                         static_cast<DeferredValue>(static_cast<std::uint32_t>(s.left) + (part.start - d.left)),
                         static_cast<DeferredValue>(part.end - part.start)},
                        ReplayTiledSpan);
    }
  }
}

// DefaultBlitter from a span frame into a plain 16-bit frame: a plain copy.
void CopyOutOfSpans(CFrameInterface* source, const CRect& s, CFrameInterface* dest, const CRect& d, CBlitter* blitter)
{
  BlitRoutines::AtFullAlpha(blitter);
  const auto bytes = static_cast<std::size_t>(d.right - d.left) * 2;
  for (int k = 0; k < d.bottom - d.top; ++k) {
    // The destination rectangle alone sets the size copied; the source rectangle supplies just its
    // top left corner.
    std::memmove(BlitRoutines::PixelAt(dest, d.left, d.top + k, 2), BlitRoutines::PixelAt(source, s.left, s.top + k, 2),
                 bytes);
  }
}

} // namespace

CSpanBufferFrame* GetCurrentSpanFrame()
{
  return g_currentSpanFrame;
}

CSpanCoverage* GetCurrentSpanCoverage()
{
  return g_currentSpanCoverage;
}

void SetCurrentSpanCoverage(CSpanCoverage* coverage)
{
  g_currentSpanCoverage = coverage;
}

IMPLEMENT_PERSISTENT(CSpanBufferFrame, 1.0f, CPersistentFrame)

void CSpanBufferFrame::DeclareProperties(CPropertyBuilder<CSpanBufferFrame>&) {}

CSpanBufferFrame::CSpanBufferFrame()
{
  // The routines are added once, when the first span frame is constructed. Until then the two
  // blitters have no entry from here for the span encoding.
  static const bool registered = [] {
    DefaultBlitter().AddRoutine(16, FrameEncodingSpans, 16, FrameEncodingPlain, CopyOutOfSpans);
    MaskedTileBlitter().AddRoutine(16, FrameEncodingPlain, 16, FrameEncodingSpans, TileIntoSpans);
    return true;
  }();
  (void)registered;
  SetEncoding(FrameEncodingSpans);
}

// Clears the shared pointers if they refer to this frame, so that a later tile blit or replay
// finds null instead of a destroyed object.
CSpanBufferFrame::~CSpanBufferFrame()
{
  if (g_currentSpanCoverage == &m_coverage) {
    g_currentSpanCoverage = nullptr;
  }
  if (g_currentSpanFrame == this) {
    g_currentSpanFrame = nullptr;
  }
}

void CSpanBufferFrame::Create(int width, int height, int depth)
{
  CFrame::Create(width, height, depth);
  SetEncoding(m_deferred ? FrameEncodingSpans : FrameEncodingPlain);
  // The coverage takes its size from the created frame, not from the arguments.
  m_coverage.Init(GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight());
}

// The flag and the encoding must change together: the flag picks the path in FillRect and
// BlitWithBlitter, the encoding picks the blitter routine.
void CSpanBufferFrame::SetImmediate(bool immediate)
{
  m_deferred = !immediate;
  SetEncoding(m_deferred ? FrameEncodingSpans : FrameEncodingPlain);
}

void CSpanBufferFrame::BeginFrame()
{
  BeginDeferredFrame();
}

// The order matters. Blits replayed by ReplayBlit claim nothing, so their area can still count as
// uncovered, and filling after the replay would paint over them. The coverage is reset last
// because the fill depends on the claims.
void CSpanBufferFrame::Flush()
{
  if (m_fillUncovered) {
    m_coverage.FillUncovered(*this);
  }
  if (GetDeferredCount() > 0) {
    // Pieces don't record their target, so one frame's pieces must be flushed before another frame
    // pushes its own.
    g_currentSpanFrame = this;
    RunDeferredPieces();
    g_currentSpanFrame = nullptr;
  }
  m_coverage.Reset(true);
}

bool CSpanBufferFrame::FillRect(const CRect& rect, const CColor* color)
{
  if (!m_deferred) {
    return CFrame::FillRect(rect, color);
  }
  if (color == nullptr || GetPixelData() == nullptr) {
    return false;
  }
  CRect r = rect;
  CRect bounds;
  GetBounds(bounds);
  if (!IntersectRect(bounds, r)) {
    return false;
  }
  // Coverage and pieces use pixel positions counted from the frame's corner, so the offset is
  // taken out: with offset 100, a left edge of 120 becomes 20.
  r.left -= GetOffsetX();
  r.right -= GetOffsetX();
  r.top -= GetOffsetY();
  r.bottom -= GetOffsetY();
  if (!m_coverage.HasFreeRows() || m_coverage.QueryRows(r.top, r.bottom) == 0) {
    return false;
  }
  g_currentSpanCoverage = &m_coverage;
  // The colour is packed by value, so the caller's object need not outlive the call.
  const DeferredValue colour = color->GetBGRA();
  for (int y = r.top; y < r.bottom; ++y) {
    const int n = m_coverage.ClaimRowSpan(y, r.left, r.right);
    const SSpanPart* parts = m_coverage.GetResults();
    for (int i = 0; i < n; ++i) {
      // If a claim on 0 to 100 returns 0 to 40 and 60 to 100, two pieces are pushed. The order of
      // the values must mirror the pops in ReplayRowFill.
      PushDeferredPiece({AsValue(y), AsValue(parts[i].start), AsValue(parts[i].end), colour}, ReplayRowFill);
    }
  }
  return true;
}

bool CSpanBufferFrame::BlitWithBlitter(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
                                       CBlitter* blitter)
{
  if (!m_deferred) {
    return CFrame::BlitWithBlitter(source, sourceRect, destRect, blitter);
  }
  if (source == nullptr || blitter == nullptr) {
    return false;
  }
  // A routine registered for the span encoding, such as TileIntoSpans, does its own claiming, so
  // it runs now and needs the coverage pointer set first.
  if (blitter->FindRoutine(*source, *this) != nullptr) {
    g_currentSpanCoverage = &m_coverage;
    return CFrame::BlitWithBlitter(source, sourceRect, destRect, blitter);
  }
  if (!m_coverage.HasFreeRows() || m_coverage.QueryRows(destRect.top, destRect.bottom) == 0) {
    return false;
  }
  // The level is recorded now because the blitter's alpha may differ by the time of the flush.
  return PushDeferredPiece({AsValue(blitter->GetLevel()), AsValue(blitter), AsValue(destRect.left),
                            AsValue(destRect.top), AsValue(destRect.right), AsValue(destRect.bottom),
                            AsValue(sourceRect.left), AsValue(sourceRect.top), AsValue(sourceRect.right),
                            AsValue(sourceRect.bottom), AsValue(source)},
                           ReplayBlit);
}
