/*
 * Fills polygons in 8-bit and 16-bit frames with black, a repeating texture or a recolouring of
 * the pixels already there. RasterizePolygon checks the frame, uses the clipper to see whether
 * anything is visible, and splits the polygon into a fan of triangles. Each triangle is walked row
 * by row with exact integer edges, and its spans are either written at once or, for a span buffer
 * frame, pushed as deferred pieces that a replay routine draws later. Points are held in
 * sixteenths of a pixel. The 8-bit colour tables and the clip buffers are shared by all polygons.
 */
#include "graphics/RasterPolygon.h"

#include "core/MulDiv.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/DeferredDrawStack.h"
#include "graphics/FrameInterface.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/SpanBufferFrame.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// ---- 8-bit colour tables, rebuilt from the game palette ----

std::uint8_t g_halfTable[256];
std::uint8_t g_blueTable[256];
std::uint8_t g_greenTable[256];
std::uint8_t g_redTable[256];
std::uint8_t g_blackIndex = 0;

// Maps each palette index to the index nearest its recoloured form. It runs in every
// CRasterPolygon constructor, so a palette change reaches the tables when the next polygon is
// constructed. Until the palette has data the tables keep their previous contents.
void BuildColorTables()
{
  CPaletteValue& palette = GetGamePalette();
  if (!palette.HasData()) {
    return; // nothing to be nearest to yet
  }
  // An entry (200, 100, 40) is looked up as (100, 50, 20) for half, (200, 100, 112) for blue and
  // (255, 100, 40) for red, where 272 is capped at 255.
  for (int i = 0; i < 256; ++i) {
    std::uint8_t r, g, b;
    palette.GetEntry(i, r, g, b);
    g_halfTable[i] = static_cast<std::uint8_t>(palette.FindNearest(r >> 1, g >> 1, b >> 1, 1, 255));
    g_blueTable[i] = static_cast<std::uint8_t>(palette.FindNearest(r, g, std::min(b + 72, 255), 1, 255));
    g_greenTable[i] = static_cast<std::uint8_t>(palette.FindNearest(r, std::min(g + 72, 255), b, 1, 255));
    g_redTable[i] = static_cast<std::uint8_t>(palette.FindNearest(std::min(r + 72, 255), g, b, 1, 255));
  }
  CColor black = kColorBlack;
  g_blackIndex = static_cast<std::uint8_t>(black.GetPaletteIndex());
}

// Anything not named here gets the red table, so callers must deal with black and texture before
// asking.
const std::uint8_t* TableFor(std::int32_t fill)
{
  switch (fill) {
  case RasterFillHalf:
    return g_halfTable;
  case RasterFillBlueTint:
    return g_blueTable;
  case RasterFillGreenTint:
    return g_greenTable;
  default:
    return g_redTable;
  }
}

// 28.4 coordinates kept where edge arithmetic cannot overflow.
constexpr float kCoordinateLimit = 134217728.0f; // 2^27

std::int32_t ToFixed(float v)
{
  const float scaled = v * 16.0f;
  // Written as a negated comparison so that NaN, for which every ordered comparison is false, also
  // lands on the lower limit instead of reaching the cast.
  if (!(scaled > -kCoordinateLimit)) {
    return static_cast<std::int32_t>(-kCoordinateLimit);
  }
  if (scaled > kCoordinateLimit) {
    return static_cast<std::int32_t>(kCoordinateLimit);
  }
  // The cast drops the fraction towards zero: 2.53 scales to 40.48 and is stored as 40, which is
  // 2.5 pixels.
  return static_cast<std::int32_t>(scaled);
}

// Rounds down for negative n too, and leaves a remainder in [0, d), which the edge stepping
// depends on; d must be positive. For -7 / 4, C++ gives -1 remainder -3, corrected here to -2
// remainder 1.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d, std::int64_t& remainder)
{
  std::int64_t q = n / d;
  remainder = n - q * d;
  if (remainder < 0) {
    --q;
    remainder += d;
  }
  return q;
}

// The first whole row or column at or after a 28.4 value: 32 gives 2, 33 gives 3 and -1 gives 0. A
// double holds every int32 divided by 16 exactly, so no rounding creeps in.
std::int32_t CeilDiv16(std::int32_t v)
{
  return static_cast<std::int32_t>(-std::floor(-static_cast<double>(v) / 16.0));
}

} // namespace

// ---- 16-bit span fills ----

namespace RasterFills
{

namespace
{

struct STint {
  std::uint16_t mask; // the channel's bits
  int shift;          // its lowest bit
  int bits;           // its width
};

// The channels of a 5-6-5 pixel. Any other fill falls to red, so half, black and texture must be
// handled before this point.
STint TintOf(std::int32_t fill)
{
  switch (fill) {
  case RasterFillBlueTint:
    return {0x001F, 0, 5};
  case RasterFillGreenTint:
    return {0x07E0, 5, 6};
  default:
    return {0xF800, 11, 5};
  }
}

// Adds 10 to one channel and stops at its maximum, so it cannot carry into the neighbouring
// channel: a blue of 25 becomes 31, not 35.
std::uint16_t TintPixel(std::uint16_t p, const STint& t)
{
  const int limit = (1 << t.bits) - 1;
  const int channel = std::min(((p & t.mask) >> t.shift) + 10, limit);
  return static_cast<std::uint16_t>((p & ~t.mask) | (channel << t.shift));
}

} // namespace

// Both paths must give identical pixels, since the flag only selects speed. The plain loop also
// finishes the up to seven pixels left over by the eight-pixel steps.
void Tint16(std::uint16_t* pixels, std::uint32_t count, std::int32_t fill, bool mmx)
{
  const STint t = TintOf(fill);
  std::uint32_t i = 0;
  if (mmx) {
    // The channel moved to the top of each lane, a saturating add of the
    // amount moved the same way, moved back: eight pixels per step.
    const int up = 16 - t.shift - t.bits;
    // At the top of a 16-bit lane, the lane's saturation acts as the channel's limit. Blue 25
    // becomes 51200, adding 20480 saturates at 65535, and shifting down by 11 gives 31.
    const __m128i amount = _mm_set1_epi16(static_cast<short>(10 << (16 - t.bits)));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(~t.mask));
    const __m128i channelMask = _mm_set1_epi16(static_cast<short>(t.mask));
    const __m128i upCount = _mm_cvtsi32_si128(up);
    for (; i + 8 <= count; i += 8) {
      // Unaligned loads and stores are needed because a span can begin at any pixel.
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
      __m128i c = _mm_sll_epi16(_mm_and_si128(p, channelMask), upCount);
      c = _mm_adds_epu16(c, amount);
      // The second mask is needed after saturation: for green, 0xFFFF shifted down by 5 is 0x07FF,
      // whose low five bits would spill into blue.
      c = _mm_and_si128(_mm_srl_epi16(c, upCount), channelMask);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(_mm_and_si128(p, keep), c));
    }
  }
  for (; i < count; ++i) {
    pixels[i] = TintPixel(pixels[i], t);
  }
}

void Half16(std::uint16_t* pixels, std::uint32_t count)
{
  std::uint32_t i = 0;
  for (; i + 2 <= count; i += 2) { // two pixels per 32-bit word
    std::uint32_t pair;
    std::memcpy(&pair, pixels + i, 4);
    // The shift halves all channels at once, and the mask clears the bit each one drops into the
    // top of its neighbour, including the one crossing between the two pixels. White 0xFFFF
    // becomes 0x7BEF, that is 31, 63, 31 down to 15, 31, 15.
    pair = (pair >> 1) & 0x7BEF7BEFu;
    std::memcpy(pixels + i, &pair, 4);
  }
  if (i < count) {
    pixels[i] = static_cast<std::uint16_t>((pixels[i] >> 1) & 0x7BEF);
  }
}

} // namespace RasterFills

// ---- Points ----

CRasterPolygon::CRasterPolygon() : useMmx(HasMmx())
{
  // With a palette loaded this makes 1024 nearest-colour searches, so reusing a polygon through
  // SetPoints is much cheaper than constructing a new one.
  BuildColorTables();
}

CRasterPolygon::~CRasterPolygon() = default;

void CRasterPolygon::Reserve(std::uint32_t n)
{
  if (n > m_points.capacity()) {
    m_points.reserve(n);
  }
}

void CRasterPolygon::AddPoint(float x, float y)
{
  m_points.push_back({ToFixed(x), ToFixed(y)});
}

void CRasterPolygon::SetPoints(const std::vector<std::pair<float, float>>& points)
{
  m_points.clear();
  Reserve(static_cast<std::uint32_t>(points.size()));
  for (const auto& [x, y] : points) {
    AddPoint(x, y);
  }
}

// ---- Edges ----

void SetupEdge(SRasterEdge& edge, const SRasterPoint& a, const SRasterPoint& b)
{
  // An edge owns the rows r with a.y <= 16 * r < b.y, so two edges meeting at a vertex never both
  // own its row. An edge from y 33 to 47 crosses no row line: both ends round up to 3 and it has
  // no rows.
  const std::int32_t r0 = CeilDiv16(a.y);
  edge.row = r0;
  edge.rows = std::max(CeilDiv16(b.y) - r0, 0);
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  edge.denominator = 16 * dy;
  // Flat and upward edges become empty. The denominator of 1 keeps the edge's fields valid for
  // division.
  if (edge.rows == 0 || dy <= 0) {
    edge.rows = 0;
    edge.x = 0;
    edge.error = edge.stepError = 0;
    edge.step = 0;
    edge.denominator = 1;
    return;
  }
  // Sets x to the exact crossing with row r0, rounded up to a whole pixel; adding the denominator
  // less one turns the floor into a ceiling. From (0, 0) to (48, 32), the denominator is 512 and n
  // is 511, so x is 0 with error 511, and the step is 1 with step error 256. Coordinates within
  // 2^27 keep the sum well inside 64 bits.
  const std::int64_t n = 16 * (static_cast<std::int64_t>(r0) * dx + dy) - static_cast<std::int64_t>(a.y) * dx +
                         static_cast<std::int64_t>(a.x) * dy - 1;
  edge.x = static_cast<std::int32_t>(FloorDiv(n, edge.denominator, edge.error));
  edge.step = static_cast<std::int32_t>(FloorDiv(16 * dx, edge.denominator, edge.stepError));
}

void StepEdge(SRasterEdge& edge)
{
  edge.x += edge.step;
  edge.error += edge.stepError;
  // One carry is enough because error and stepError are both below the denominator. In the edge
  // from (0, 0) to (48, 32), the error becomes 767, so x goes from 0 to 2, the ceiling of 1.5, and
  // 255 remains.
  if (edge.error >= edge.denominator) {
    edge.x += 1;
    edge.error -= edge.denominator;
  }
  ++edge.row;
  --edge.rows;
}

// ---- Clipping ----

namespace
{

enum EOut : std::uint32_t { OutLeft = 1, OutRight = 2, OutTop = 4, OutBottom = 8 };

struct SClipRect {
  std::int32_t left, top, right, bottom; // 28.4
};

// The borders count as inside, so a point exactly on the right or bottom line sets no bit. A
// corner point can set two bits.
std::uint32_t Outcode(const SRasterPoint& p, const SClipRect& r)
{
  std::uint32_t code = 0;
  code |= p.x < r.left ? std::uint32_t(OutLeft) : 0u;
  code |= p.x > r.right ? std::uint32_t(OutRight) : 0u;
  code |= p.y < r.top ? std::uint32_t(OutTop) : 0u;
  code |= p.y > r.bottom ? std::uint32_t(OutBottom) : 0u;
  return code;
}

// The two ping-pong polygons of clipping, built on first use.
struct SClipBuffers {
  CRasterPolygon polygons[2];
};

// Building the buffers on the first call keeps the CRasterPolygon constructor, which reads the
// game palette, out of static initialisation.
SClipBuffers& ClipBuffers()
{
  static SClipBuffers buffers;
  return buffers;
}

// One stage against one boundary; returns the OR of the written outcodes.
std::uint32_t ClipStage(const CRasterPolygon& in, CRasterPolygon& out, EOut boundary, const SClipRect& r)
{
  // The output is emptied before the input is read, so the two must be different polygons.
  out.Clear();
  const bool vertical = boundary == OutLeft || boundary == OutRight; // a line x = constant
  const std::int32_t at = boundary == OutLeft    ? r.left
                          : boundary == OutRight ? r.right
                          : boundary == OutTop   ? r.top
                                                 : r.bottom;
  const SRasterPoint* points = in.GetPoints();
  const std::uint32_t n = in.GetCount();
  std::uint32_t codes = 0;
  auto add = [&](const SRasterPoint& p) {
    out.PushPoint(p.x, p.y);
    codes |= Outcode(p, r);
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    const SRasterPoint& s = points[i];
    // The index wraps so that the last point is joined to the first, closing the polygon.
    const SRasterPoint& e = points[(i + 1) % n];
    const bool sOut = (Outcode(s, r) & boundary) != 0;
    const bool eOut = (Outcode(e, r) & boundary) != 0;
    if (sOut && eOut) {
      continue;
    }
    if (!sOut) {
      add(s);
    }
    // One end is inside and one outside, so the edge crosses the boundary and q - p cannot be
    // zero. For a left boundary at 0, the edge from (-16, 0) to (48, 64) is cut at (0, 16).
    if (sOut != eOut) {
      const std::int32_t p = vertical ? s.x : s.y, q = vertical ? e.x : e.y;
      const std::int32_t a = vertical ? s.y : s.x, b = vertical ? e.y : e.x;
      const std::int32_t along = a + MulDivInt(b - a, at - p, q - p);
      add(vertical ? SRasterPoint{at, along} : SRasterPoint{along, at});
    }
  }
  return codes;
}

} // namespace

// Returns either the polygon itself, when no point is outside, or one of the shared buffers. The
// reference is therefore good only until the next call that clips, and such a result should not be
// passed back in.
const CRasterPolygon& ClipPolygonToRect(const CRasterPolygon& polygon, int left, int top, int right, int bottom)
{
  // The bounds must lie within 2^27 pixels of zero for the scaled values to fit in 32 bits.
  const SClipRect r{left * 16, top * 16, right * 16, bottom * 16};
  std::uint32_t codes = 0;
  for (std::uint32_t i = 0; i < polygon.GetCount(); ++i) {
    codes |= Outcode(polygon.GetPoints()[i], r);
  }
  if (codes == 0) {
    return polygon;
  }
  SClipBuffers& buffers = ClipBuffers();
  const CRasterPolygon* current = &polygon;
  int target = 0;
  for (EOut boundary : {OutLeft, OutTop, OutRight, OutBottom}) {
    if ((codes & boundary) == 0) {
      continue;
    }
    // The codes are replaced by those of the points just written, so a later boundary is skipped
    // once nothing crosses it. A polygon cut away entirely yields 0 and ends the loop with an
    // empty result.
    codes = ClipStage(*current, buffers.polygons[target], boundary, r);
    current = &buffers.polygons[target];
    // Switches buffers so that the next stage does not write over its own input.
    target ^= 1;
    if (codes == 0) {
      break;
    }
  }
  return *current;
}

// ---- Drawing ----

namespace
{

// Row offsets are counted in pixels and scaled by bytes when used. A frame coordinate less the
// offset gives the position in pixels, and width and height limit that position.
struct SFillTarget {
  std::uint8_t* pixels;
  const std::uint32_t* rows;
  int bytes;
  int width, height;
  int offsetX, offsetY;
  std::int32_t fill;
  bool mmx;
  // texture
  const std::uint8_t* texels = nullptr;
  const std::uint32_t* texelRows = nullptr;
  std::uint32_t columnMask = 0, rowMask = 0;
};

void FillSpan8(std::uint8_t* p, std::uint32_t n, const SFillTarget& t, int frameX, int frameY)
{
  switch (t.fill) {
  case RasterFillBlack:
    std::memset(p, g_blackIndex, n);
    break;
  case RasterFillTexture: {
    // The texture is addressed by frame coordinates, not from the polygon's corner, so
    // neighbouring polygons and separately drawn tiles continue the same pattern.
    const std::uint8_t* row = t.texels + t.texelRows[static_cast<std::uint32_t>(frameY) & t.rowMask];
    for (std::uint32_t i = 0; i < n; ++i) {
      // With a mask of 63, columns 62, 63, 64 and 65 read texels 62, 63, 0 and 1. The unsigned
      // cast makes negative columns wrap the same way, so -1 reads texel 63.
      p[i] = row[(static_cast<std::uint32_t>(frameX) + i) & t.columnMask];
    }
    break;
  }
  default: {
    const std::uint8_t* table = TableFor(t.fill);
    for (std::uint32_t i = 0; i < n; ++i) {
      p[i] = table[p[i]];
    }
  }
  }
}

void FillSpan16(std::uint16_t* p, std::uint32_t n, const SFillTarget& t, int frameX, int frameY)
{
  switch (t.fill) {
  case RasterFillBlack:
    std::fill(p, p + n, std::uint16_t(0));
    break;
  // Half needs its own case here, since the tint routine would treat it as red.
  case RasterFillHalf:
    RasterFills::Half16(p, n);
    break;
  case RasterFillTexture: {
    const auto* row =
        reinterpret_cast<const std::uint16_t*>(t.texels) + t.texelRows[static_cast<std::uint32_t>(frameY) & t.rowMask];
    for (std::uint32_t i = 0; i < n; ++i) {
      p[i] = row[(static_cast<std::uint32_t>(frameX) + i) & t.columnMask];
    }
    break;
  }
  default:
    RasterFills::Tint16(p, n, t.fill, t.mmx);
  }
}

// ---- Deferred pieces: each replay pops what its push wrote ----

template <class T> T* PopPointer()
{
  return reinterpret_cast<T*>(PopDeferred());
}

void ReplayBlack8()
{
  // Values come off in the reverse of the order PushPiece lists them, count first and address
  // last. The count is popped in a statement of its own because C++ does not fix the order in
  // which call arguments are evaluated.
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  std::memset(PopPointer<std::uint8_t>(), g_blackIndex, n);
}

void ReplayBlack16()
{
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  auto* p = PopPointer<std::uint16_t>();
  std::fill(p, p + n, std::uint16_t(0));
}

void ReplayHalf16()
{
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  RasterFills::Half16(PopPointer<std::uint16_t>(), n);
}

void ReplayTable8()
{
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  const auto* table = PopPointer<const std::uint8_t>();
  auto* p = PopPointer<std::uint8_t>();
  for (std::uint32_t i = 0; i < n; ++i) {
    p[i] = table[p[i]];
  }
}

// A replay routine takes no arguments, so the fill and the path are built into the function itself
// and only the address and count travel on the stack.
template <std::int32_t Fill, bool Mmx> void ReplayTint16()
{
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  RasterFills::Tint16(PopPointer<std::uint16_t>(), n, Fill, Mmx);
}

template <class Pixel> void ReplayTexture()
{
  const auto n = static_cast<std::uint32_t>(PopDeferred());
  const auto mask = static_cast<std::uint32_t>(PopDeferred());
  const auto column = static_cast<std::uint32_t>(PopDeferred());
  const auto* row = PopPointer<const Pixel>();
  auto* p = PopPointer<Pixel>();
  for (std::uint32_t i = 0; i < n; ++i) {
    p[i] = row[(column + i) & mask];
  }
}

DeferredRoutine TintReplay(std::int32_t fill, bool mmx)
{
  switch (fill) {
  case RasterFillBlueTint:
    return mmx ? ReplayTint16<RasterFillBlueTint, true> : ReplayTint16<RasterFillBlueTint, false>;
  case RasterFillGreenTint:
    return mmx ? ReplayTint16<RasterFillGreenTint, true> : ReplayTint16<RasterFillGreenTint, false>;
  default:
    return mmx ? ReplayTint16<RasterFillRedTint, true> : ReplayTint16<RasterFillRedTint, false>;
  }
}

// Stores raw addresses of pixels, texture rows and colour tables, so these must stay in place
// until the replay. The tables are read at replay time, and a rebuild in between changes the
// colours drawn. Any change to a list of values here must be mirrored in the pops of its replay
// routine.
void PushPiece(std::uint8_t* address, std::uint32_t n, const SFillTarget& t, int frameX, int frameY)
{
  const auto at = reinterpret_cast<DeferredValue>(address);
  const bool eight = t.bytes == 1;
  switch (t.fill) {
  case RasterFillBlack:
    PushDeferredPiece({at, n}, eight ? ReplayBlack8 : ReplayBlack16);
    break;
  case RasterFillTexture: {
    const std::uint8_t* row =
        t.texels + static_cast<std::size_t>(t.texelRows[static_cast<std::uint32_t>(frameY) & t.rowMask]) * t.bytes;
    PushDeferredPiece({at, reinterpret_cast<DeferredValue>(row), static_cast<std::uint32_t>(frameX), t.columnMask, n},
                      eight ? ReplayTexture<std::uint8_t> : ReplayTexture<std::uint16_t>);
    break;
  }
  default:
    if (eight) {
      PushDeferredPiece({at, reinterpret_cast<DeferredValue>(TableFor(t.fill)), n}, ReplayTable8);
    } else if (t.fill == RasterFillHalf) {
      PushDeferredPiece({at, n}, ReplayHalf16);
    } else {
      PushDeferredPiece({at, n}, TintReplay(t.fill, t.mmx));
    }
  }
}

// One span [x0, x1) of frame row y: kept inside the pixels whatever the
// rounding, then filled or, into a span frame, claimed and deferred.
void Span(const SFillTarget& t, CSpanCoverage* coverage, int y, int x0, int x1)
{
  const int py = y - t.offsetY;
  int px0 = x0 - t.offsetX, px1 = x1 - t.offsetX;
  if (py < 0 || py >= t.height) {
    return;
  }
  // With an offset of 100, a span from 90 to 150 becomes -10 to 50 and is cut to 0 to 50.
  px0 = std::max(px0, 0);
  px1 = std::min(px1, t.width);
  if (px0 >= px1) {
    return;
  }
  std::uint8_t* row = t.pixels + static_cast<std::size_t>(t.rows[py]) * t.bytes;
  if (coverage == nullptr) {
    const auto n = static_cast<std::uint32_t>(px1 - px0);
    if (t.bytes == 1) {
      FillSpan8(row + px0, n, t, px0 + t.offsetX, y);
    } else {
      FillSpan16(reinterpret_cast<std::uint16_t*>(row) + px0, n, t, px0 + t.offsetX, y);
    }
    return;
  }
  // Black and texture replace whatever is underneath, so they claim their pixels. The other fills
  // work on the existing pixel, so they only ask which parts are open and leave them unclaimed.
  const bool opaque = t.fill == RasterFillBlack || t.fill == RasterFillTexture;
  const int parts = opaque ? coverage->ClaimRowSpan(py, px0, px1) : coverage->QueryRow(py, px0, px1);
  const SSpanPart* results = coverage->GetResults();
  for (int i = 0; i < parts; ++i) {
    // Parts are given in buffer columns; adding the offset back restores the frame column, which
    // keeps the texture in step across split pieces.
    PushPiece(row + static_cast<std::size_t>(results[i].start) * t.bytes,
              static_cast<std::uint32_t>(results[i].end - results[i].start), t, results[i].start + t.offsetX, y);
  }
}

// Moves an edge down by k of its rows at once, as k steps would.
void AdvanceEdge(SRasterEdge& edge, std::int32_t k)
{
  // Gathers the carries of k steps in one division. With step 1, step error 256, denominator 512,
  // x 0 and error 511, two steps total 1023: one carry, so x is 3 and error 511, just as two
  // StepEdge calls give.
  const std::int64_t error = edge.error + edge.stepError * static_cast<std::int64_t>(k);
  edge.x = static_cast<std::int32_t>(edge.x + static_cast<std::int64_t>(edge.step) * k + error / edge.denominator);
  edge.error = error % edge.denominator;
  edge.row += k;
  edge.rows -= k;
}

// Fills the triangle within the clip rectangle (frame coordinates). The edges are always
// those of the whole triangle: a polygon cut by the frame's edge covers the
// same pixels as where the frame does not cut it, so a polygon drawn tile by
// tile matches one drawn whole.
void FillTriangle(const SRasterPoint& p0, const SRasterPoint& p1, const SRasterPoint& p2, const SFillTarget& t,
                  CSpanCoverage* coverage, const CRect& clip)
{
  const std::int32_t firstRow = clip.top;
  const std::int32_t endRow = clip.bottom;
  SRasterPoint v[3] = {p0, p1, p2};
  std::stable_sort(v, v + 3, [](const SRasterPoint& a, const SRasterPoint& b) { return a.y < b.y; });
  const SRasterPoint &top = v[0], &middle = v[1], &bottom = v[2];
  // The sign tells on which side the middle vertex lies, so the winding of the points does not
  // matter. For top (0, 0), middle (32, 16) and bottom (0, 32) it is -1024, and the long edge is
  // on the left. Points in one line give equal x on both edges and so no pixels.
  const std::int64_t cross = (static_cast<std::int64_t>(bottom.x) - top.x) * (middle.y - top.y) -
                             (static_cast<std::int64_t>(bottom.y) - top.y) * (middle.x - top.x);
  const bool longIsLeft = cross < 0; // the middle vertex lies right of the long edge
  SRasterEdge longEdge, upper, lower;
  SetupEdge(longEdge, top, bottom);
  SetupEdge(upper, top, middle);
  SetupEdge(lower, middle, bottom);
  // The upper edge must come first: the long edge has as many rows as both short ones together and
  // carries its position from one to the other.
  for (SRasterEdge* shortEdge : {&upper, &lower}) {
    if (shortEdge->rows > 0 && longEdge.rows > 0 && shortEdge->row < firstRow) {
      // Jumps over rows above the clip, but no further than this short edge reaches. With the clip
      // at row 10 and an upper edge of 5 rows from row 2, 5 rows are skipped here and the lower
      // edge skips the other 3.
      const std::int32_t skipped = std::min({firstRow - shortEdge->row, shortEdge->rows, longEdge.rows});
      AdvanceEdge(longEdge, skipped);
      AdvanceEdge(*shortEdge, skipped);
    }
    while (shortEdge->rows > 0 && longEdge.rows > 0 && shortEdge->row < endRow) {
      const SRasterEdge& left = longIsLeft ? longEdge : *shortEdge;
      const SRasterEdge& right = longIsLeft ? *shortEdge : longEdge;
      const std::int32_t x0 = std::max(left.x, clip.left);
      // The right end is exclusive and both edges round up, so triangles sharing an edge neither
      // overlap nor leave a gap. An overlap would apply a tint or halving twice.
      const std::int32_t x1 = std::min(right.x, clip.right);
      if (x0 < x1) {
        Span(t, coverage, shortEdge->row, x0, x1);
      }
      StepEdge(longEdge);
      StepEdge(*shortEdge);
    }
  }
}

} // namespace

void RasterizePolygon(const CRasterPolygon& polygon, CFrameInterface* frame)
{
  if (frame == nullptr || frame->GetPixelData() == nullptr || frame->GetRowOffsets() == nullptr) {
    return;
  }
  const int depth = frame->GetBitDepth();
  if (depth != 8 && depth != 16) {
    return;
  }
  CSpanCoverage* coverage = nullptr;
  CFrameInterface* memory = frame;
  // For a span buffer, pixels, row offsets and size come from the real frame, while bounds and
  // offset still come from the frame passed in, so a proxy's origin and clip stay in effect.
  if ((frame->GetFormat() & FrameEncodingMask) == FrameEncodingSpans) {
    auto* spans = dynamic_cast<CSpanBufferFrame*>(frame->GetRealFrame());
    if (spans == nullptr) {
      return;
    }
    coverage = &spans->GetCoverage();
    memory = spans;
  } else if ((frame->GetFormat() & FrameEncodingMask) != FrameEncodingPlain) {
    return;
  }
  CRect bounds;
  frame->GetBounds(bounds);
  if (bounds.IsEmpty()) {
    return;
  }
  const CRasterPolygon& clipped = ClipPolygonToRect(polygon, bounds.left, bounds.top, bounds.right, bounds.bottom);
  if (clipped.GetCount() < 3) {
    return;
  }
  SFillTarget t{memory->GetPixelData(), memory->GetRowOffsets(), depth / 8,
                memory->GetWidth(),     memory->GetHeight(),     frame->GetOffsetX(),
                frame->GetOffsetY(),    polygon.fillType,        polygon.useMmx};
  // The test relies on black being the lowest fill value and texture the highest.
  if (t.fill < RasterFillBlack || t.fill > RasterFillTexture) {
    return;
  }
  if (t.fill == RasterFillTexture) {
    CFrameInterface* texture = polygon.texture;
    if (texture == nullptr || texture->GetBitDepth() != depth || texture->GetPixelData() == nullptr ||
        (texture->GetFormat() & FrameEncodingMask) != FrameEncodingPlain || texture->GetWidth() <= 0 ||
        texture->GetHeight() <= 0) {
      return;
    }
    t.texels = texture->GetPixelData();
    t.texelRows = texture->GetRowOffsets();
    // The masks wrap coordinates to a power of two: 6 width bits give a mask of 63, so the texture
    // repeats every 64 columns.
    t.columnMask = (1u << texture->GetWidthBits()) - 1;
    t.rowMask = (1u << texture->GetHeightBits()) - 1;
  }
  // The clipped polygon only tells whether anything is left; the whole
  // polygon is filled, its spans cut to the frame's bounds.
  const SRasterPoint* p = polygon.GetPoints();
  // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), a split that covers a
  // convex polygon exactly once. Writing the test as i + 1 avoids the unsigned wrap that count - 1
  // would have at zero.
  for (std::uint32_t i = 1; i + 1 < polygon.GetCount(); ++i) {
    FillTriangle(p[0], p[i], p[i + 1], t, coverage, bounds);
  }
}
