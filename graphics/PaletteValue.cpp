/*
 * Holds one block of bytes whose kind decides its meaning: a palette, an index remap, a blend
 * table or an inverse table from packed colour to index. SetKind allocates the block, and the
 * Build methods fill it, mostly by searching a palette for the nearest colour. Palettes can also
 * be made from a histogram, by repeatedly splitting the colour cube where the error is largest and
 * averaging each box. The HSL helpers at the end serve the brightness remap.
 */
#include "graphics/PaletteValue.h"

#include "core/FileHandle.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// 256 is allowed because the value may be the exclusive end of a range.
int ClampIndex(int value)
{
  return std::clamp(value, 0, 256);
}

} // namespace

// The sizes follow from the layout: 256 entries of 3 or 4 bytes, 256 x 256 for a blend table, and
// one byte for each 16-bit or 15-bit colour. An unknown kind answers 0, so SetKind gives it no
// block.
std::size_t GetPaletteKindSize(std::int32_t kind)
{
  switch (kind) {
  case PaletteKindPalette:
    return 768;
  case PaletteKindRemap:
    return 256;
  case PaletteKindQuad:
    return 1024;
  case PaletteKindBlend:
  case PaletteKindInverse565:
    return 65536;
  case PaletteKindInverse555:
  case PaletteKindInverseCache:
    return 32768;
  default:
    return 0;
  }
}

CPaletteValue::~CPaletteValue()
{
  Free();
}

void CPaletteValue::Free()
{
  delete[] m_data;
  m_data = nullptr;
}

// Asking for the kind already held keeps the block with its old contents. Builders that need a
// clean start must therefore fill it themselves.
void CPaletteValue::SetKind(std::int32_t newKind)
{
  if (newKind != m_kind || newKind == PaletteKindEmpty) {
    Free();
  }
  m_kind = newKind;
  const std::size_t size = GetPaletteKindSize(m_kind);
  if (m_data == nullptr && size != 0) {
    // A fresh block holds (position mod 256): a new remap is the identity.
    m_data = new std::uint8_t[size];
    for (std::size_t i = 0; i < size; ++i) {
      m_data[i] = static_cast<std::uint8_t>(i);
    }
  }
}

// A source without data leaves this value as it was instead of emptying it. The source palette is
// copied as a pointer, so both then refer to the same palette.
void CPaletteValue::CopyFrom(const CPaletteValue& other)
{
  if (other.m_data == nullptr || &other == this) {
    return;
  }
  SetKind(other.m_kind);
  std::memcpy(m_data, other.m_data, GetSize());
  m_sourcePalette = other.m_sourcePalette;
}

bool CPaletteValue::Differs(const CPaletteValue& other) const
{
  if (m_kind != other.m_kind) {
    return true;
  }
  // Two values without data are equal; one with data and one without differ.
  if (m_data == nullptr || other.m_data == nullptr) {
    return m_data != other.m_data;
  }
  return std::memcmp(m_data, other.m_data, GetSize()) != 0;
}

// The kind is changed before the file is opened, so a failed load does not restore the former kind
// or data.
bool CPaletteValue::Load(const char* path, std::int32_t newKind)
{
  SetKind(newKind);
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  if (m_data != nullptr) {
    const std::size_t got = std::fread(m_data, 1, GetSize(), file);
    (void)got; // a short file keeps the pattern in the rest, as a damaged cache is not detected
  }
  std::fclose(file);
  return true;
}

bool CPaletteValue::Save(const char* path) const
{
  // Load takes a short file as it is, so a torn one must never replace a whole one.
  CFileHandle file;
  if (path == nullptr || !file.Open(path, kOpenCreate | kOpenWrite | kOpenAsIs)) {
    return false;
  }
  if (m_data != nullptr) {
    file.Write(m_data, static_cast<std::uint32_t>(GetSize()));
  }
  return file.Close();
}

// Entries are stored blue, green, red: entry 2 has its blue in byte 6 and its red in byte 8. A
// wrong kind or index is ignored.
void CPaletteValue::SetEntry(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  if (m_kind != PaletteKindPalette || m_data == nullptr || index < 0 || index > 255) {
    return;
  }
  m_data[3 * index] = blue;
  m_data[3 * index + 1] = green;
  m_data[3 * index + 2] = red;
}

void CPaletteValue::GetEntry(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const
{
  if (m_kind != PaletteKindPalette || m_data == nullptr || index < 0 || index > 255) {
    red = green = blue = 0;
    return;
  }
  blue = m_data[3 * index];
  green = m_data[3 * index + 1];
  red = m_data[3 * index + 2];
}

// Searches first up to but not including end, and answers 0 for an empty range or a value that is
// not a palette.
int CPaletteValue::FindNearestInPalette(int red, int green, int blue, int first, int end) const
{
  if (m_data == nullptr || m_kind != PaletteKindPalette) {
    return 0;
  }
  first = ClampIndex(first);
  end = ClampIndex(end);
  std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
  int bestIndex = 0;
  for (int k = first; k < end; ++k) {
    const std::uint8_t* entry = m_data + 3 * k;
    // The differences wrap to a byte, as the colour search always has. The
    // squares are multiplied out: a table lookup per channel made building
    // the three blend tables (65,536 searches each) take twice as long.
    const std::uint32_t dg = static_cast<std::uint32_t>(std::abs(green - entry[1]) & 0xFF);
    const std::uint32_t dr = static_cast<std::uint32_t>(std::abs(red - entry[2]) & 0xFF);
    const std::uint32_t db = static_cast<std::uint32_t>(std::abs(blue - entry[0]) & 0xFF);
    // Green weighs most and blue least. For target (10, 10, 10), red off by 3 costs 30 * 9 = 270
    // and green off by 2 costs 59 * 4 = 236, so the second is nearer. The largest sum, 100 * 255 *
    // 255, fits in 32 bits.
    const std::uint32_t distance = 59 * dg * dg + 30 * dr * dr + 11 * db * db;
    // A strict comparison, so of equally near entries the lowest index wins.
    if (distance < best) {
      best = distance;
      bestIndex = k;
      if (distance == 0) {
        break;
      }
    }
  }
  return bestIndex;
}

// first and end matter only for a palette. The inverse tables had their range fixed when they were
// built, and the cache has its own below.
int CPaletteValue::FindNearest(int red, int green, int blue, int first, int end)
{
  red = std::clamp(red, 0, 255);
  green = std::clamp(green, 0, 255);
  blue = std::clamp(blue, 0, 255);
  switch (m_kind) {
  case PaletteKindPalette:
    return FindNearestInPalette(red, green, blue, first, end);
  case PaletteKindInverse555:
    return m_data != nullptr ? m_data[PackRGB555(red, green, blue)] : 0;
  case PaletteKindInverseCache: {
    if (m_data == nullptr) {
      return 0;
    }
    std::uint8_t& cached = m_data[PackRGB555(red, green, blue)];
    // 0 means not searched yet, which is why the search starts at index 1. The first colour to ask
    // fills the cell, and other colours that pack to the same 15 bits then get that answer. The
    // source palette must still exist at this point.
    if (cached == 0 && m_sourcePalette != nullptr) {
      cached = static_cast<std::uint8_t>(m_sourcePalette->FindNearestInPalette(red, green, blue, 1, 255));
    }
    return cached;
  }
  case PaletteKindInverse565:
    return m_data != nullptr ? m_data[PackRGB565(red, green, blue)] : 0;
  default:
    return 0;
  }
}

// Maps each index in the range to the entry nearest to its colour at another brightness: 128
// leaves it alone, 64 halves the lightness. source must be another object, because SetKind turns
// this one into a remap before source is read.
void CPaletteValue::BuildRemap(const CPaletteValue& source, int brightness, int first, int end, int searchFirst,
                               int searchEnd, CPaletteValue* searchPalette)
{
  SetKind(PaletteKindRemap);
  first = ClampIndex(first);
  end = std::max(first, ClampIndex(end));
  // Needed even after SetKind, which keeps the old contents of an existing remap. Indices outside
  // the range stay mapped to themselves.
  for (int k = 0; k < 256; ++k) {
    m_data[k] = static_cast<std::uint8_t>(k);
  }
  const CPaletteValue& search = searchPalette != nullptr ? *searchPalette : source;
  for (int k = first; k < end; ++k) {
    // Skipping the search keeps the exact index; a search could land on another entry of the same
    // colour.
    if (brightness == 128) {
      continue;
    }
    std::uint8_t r8, g8, b8;
    source.GetEntry(k, r8, g8, b8);
    float hue, saturation, lightness;
    RgbToHsl(r8 * (1.0f / 255.0f), g8 * (1.0f / 255.0f), b8 * (1.0f / 255.0f), hue, saturation, lightness);
    const float l = lightness * static_cast<float>(brightness) / 128.0f;
    // m2 and m1 are the largest and smallest channel of the new colour. With l = 0.25 and
    // saturation 0.6 they are 0.4 and 0.1. Brightness above 128 can push l past 1, which the clamp
    // below catches.
    const float m2 = l <= 0.5f ? l * (1.0f + saturation) : l + saturation - l * saturation;
    const float m1 = 2.0f * l - m2;
    float channels[3];
    if (saturation == 0.0f) {
      channels[0] = channels[1] = channels[2] = l;
    } else {
      // Red, green and blue read the same hue curve, 120 degrees apart.
      channels[0] = HueToChannel(m1, m2, hue + 120.0f);
      channels[1] = HueToChannel(m1, m2, hue);
      channels[2] = HueToChannel(m1, m2, hue - 120.0f);
    }
    int scaled[3];
    for (int c = 0; c < 3; ++c) {
      scaled[c] = static_cast<int>(std::floor(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    m_data[k] =
        static_cast<std::uint8_t>(search.FindNearestInPalette(scaled[0], scaled[1], scaled[2], searchFirst, searchEnd));
  }
}

// The row is the source index and the column the destination index, so a blend is read at source *
// 256 + destination. An opacity of exactly 0 selects the black-bias table, not an invisible
// source.
void CPaletteValue::BuildBlendTable(const CPaletteValue& palette, float opacity)
{
  SetKind(PaletteKindBlend);
  for (int i = 0; i < 256; ++i) {
    std::uint8_t sourceRgb[3];
    palette.GetEntry(i, sourceRgb[0], sourceRgb[1], sourceRgb[2]);
    float weight = opacity;
    float source[3] = {float(sourceRgb[0]), float(sourceRgb[1]), float(sourceRgb[2])};
    if (opacity == 0.0f) {
      // The black-bias table: dark colours blend weakly, at their full-brightness hue.
      const float m = std::max({sourceRgb[0], sourceRgb[1], sourceRgb[2]}) / 255.0f;
      // For (51, 51, 0), m is 0.2, the weight about 0.089, and the colour is raised to (255, 255,
      // 0).
      weight = std::pow(m, 1.5f);
      for (float& channel : source) {
        // Black has m = 0 and must not be divided by it.
        channel = m > 0.0f ? std::min(255.0f, std::floor(channel / m + 0.5f)) : 0.0f;
      }
    }
    // Source index 0 blends as white whatever its palette colour is, with the weight chosen above.
    if (i == 0) {
      source[0] = source[1] = source[2] = 255.0f;
    }
    for (int j = 0; j < 256; ++j) {
      std::uint8_t dest[3];
      palette.GetEntry(j, dest[0], dest[1], dest[2]);
      int mixed[3];
      for (int c = 0; c < 3; ++c) {
        // Destination 100 and source 200 at weight 0.25 give 75 + 50 = 125.
        mixed[c] = static_cast<int>(std::floor(dest[c] * (1.0f - weight) + source[c] * weight));
      }
      // Indices 0 and 255 are left out of the search.
      m_data[i * 256 + j] =
          static_cast<std::uint8_t>(palette.FindNearestInPalette(mixed[0], mixed[1], mixed[2], 1, 255));
    }
  }
}

// Keeps a pointer to the palette without owning it; the cache kind goes on reading it later, so
// the palette must outlive the cache.
void CPaletteValue::BuildInverse(CPaletteValue& palette, std::int32_t newKind, int first, int end)
{
  SetKind(newKind);
  m_sourcePalette = &palette;
  if (newKind == PaletteKindInverse555) {
    for (int r5 = 0; r5 < 32; ++r5) {
      for (int g5 = 0; g5 < 32; ++g5) {
        for (int b5 = 0; b5 < 32; ++b5) {
          // Each cell is searched with the lowest colour it stands for, so the brightest one uses
          // 8 * 31 = 248 and not 255.
          m_data[(r5 << 10) | (g5 << 5) | b5] =
              static_cast<std::uint8_t>(palette.FindNearestInPalette(8 * r5, 8 * g5, 8 * b5, first, end));
        }
      }
    }
  } else if (newKind == PaletteKindInverse565) {
    for (int r5 = 0; r5 < 32; ++r5) {
      for (int g6 = 0; g6 < 64; ++g6) {
        for (int b5 = 0; b5 < 32; ++b5) {
          m_data[(r5 << 11) | (g6 << 5) | b5] =
              static_cast<std::uint8_t>(palette.FindNearestInPalette(8 * r5, 4 * g6, 8 * b5, first, end));
        }
      }
    }
  } else if (newKind == PaletteKindInverseCache) {
    // Clears the pattern a fresh block starts with, as FindNearest would take its non-zero bytes
    // for finished answers. first and end have no effect on this kind.
    std::memset(m_data, 0, GetSize());
  }
}

// Answers 0 on success. Entries that receive no colour stay black, except 255, which starts as
// white and is replaced only if the requested range reaches it.
int CPaletteValue::BuildPalette(const CColorHistogram& histogram, int first, int count)
{
  SetKind(PaletteKindPalette);
  std::memset(m_data, 0, 768);
  SetEntry(255, 255, 255, 255);
  first = std::clamp(first, 0, 256);
  // Keeps first + count within the 256 entries, so the copy below cannot pass the end of the
  // block.
  count = std::clamp(count, 0, 256 - first);
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(count) * 3);
  int produced = 0;
  if (BuildColourCubePalette(histogram, count, colours.data(), produced) != 0) {
    return 1;
  }
  // Copied byte for byte, so axis 0 of the histogram becomes the byte that GetEntry reads as blue.
  std::memcpy(m_data + 3 * first, colours.data(), static_cast<std::size_t>(produced) * 3);
  return 0;
}

// The empty parentheses set the cells to zero; without them the counts would start undefined.
CColorHistogram::CColorHistogram() : counts(new std::uint32_t[kCellCount]()) {}

CColorHistogram::~CColorHistogram()
{
  delete[] counts;
}

// Frames that are not plain 24-bit, or have no pixels, are ignored without notice. The pixels are
// read as one unbroken block, with no padding between rows.
void CColorHistogram::AddFrame(const CFrameInterface& frame)
{
  if (frame.GetBitDepth() != 24 || (frame.GetFormat() & 0x0F) != 0 || frame.GetPixelData() == nullptr) {
    return;
  }
  const std::uint8_t* pixels = static_cast<const std::uint8_t*>(frame.GetPixelData());
  const std::size_t count = static_cast<std::size_t>(frame.GetWidth()) * frame.GetHeight();
  for (std::size_t i = 0; i < count; ++i) {
    AddPixel(pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]);
  }
}

// ---- Palette builder: split the colour cube by least squared error. ----

namespace
{

// Pixel count, channel sums and sum of squares are enough to find a box's error without visiting
// its pixels again, and they can be added and subtracted as boxes join and split.
struct SBoxStats {
  std::uint64_t n = 0;
  std::uint64_t squares = 0;
  std::uint64_t sum[3] = {0, 0, 0};

  void Add(const SBoxStats& other)
  {
    n += other.n;
    squares += other.squares;
    for (int a = 0; a < 3; ++a) {
      sum[a] += other.sum[a];
    }
  }
  // The fields are unsigned, so other must be a part of this box or the results wrap round.
  void Subtract(const SBoxStats& other)
  {
    n -= other.n;
    squares -= other.squares;
    for (int a = 0; a < 3; ++a) {
      sum[a] -= other.sum[a];
    }
  }
  double Error() const
  {
    if (n == 0) {
      return 0.0;
    }
    const double s0 = double(sum[0]), s1 = double(sum[1]), s2 = double(sum[2]);
    // The squared distance of the pixels from their mean. On one axis, pixels at 10 and 14 give
    // 296 - 24 * 24 / 2 = 8, which is 2 * 2 twice.
    return double(squares) - (s0 * s0 + s1 * s1 + s2 * s2) / double(n);
  }
};

// Both limits are inclusive, and each axis has 64 levels. The key is the box's error, by which the
// heap picks the next box to split.
struct SColourBox {
  std::uint64_t key = 0;
  SBoxStats stats;
  int low[3] = {0, 0, 0};
  int high[3] = {63, 63, 63};

  bool IsSplittable() const { return low[0] != high[0] || low[1] != high[1] || low[2] != high[2]; }
};

std::uint64_t TruncatedError(const SBoxStats& stats)
{
  const double error = stats.Error();
  // Rounding can leave a tiny negative error, which must not be converted to an unsigned number.
  return error <= 0.0 ? 0 : static_cast<std::uint64_t>(error);
}

// Keeps only a pointer to the histogram's counts, so the histogram must outlive it.
class CCubeSplitter
{
public:
  explicit CCubeSplitter(const CColorHistogram& histogram) : m_counts(histogram.counts) {}

  std::uint32_t Count(const int c[3]) const { return m_counts[CColorHistogram::CellIndex(c[0], c[1], c[2])]; }

  // Statistics of the box per plane along one axis.
  void PlaneStats(const SColourBox& box, int axis, SBoxStats* planes) const
  {
    int c[3];
    for (c[0] = box.low[0]; c[0] <= box.high[0]; ++c[0]) {
      for (c[1] = box.low[1]; c[1] <= box.high[1]; ++c[1]) {
        for (c[2] = box.low[2]; c[2] <= box.high[2]; ++c[2]) {
          const std::uint64_t count = Count(c);
          if (count == 0) {
            continue;
          }
          // Planes are indexed by their absolute level, not from the box's low side, and are added
          // to. Callers therefore pass 64 fresh elements.
          SBoxStats& plane = planes[c[axis]];
          plane.n += count;
          plane.squares += count * std::uint64_t(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
          for (int a = 0; a < 3; ++a) {
            plane.sum[a] += count * std::uint64_t(c[a]);
          }
        }
      }
    }
  }

  SBoxStats Stats(const SColourBox& box) const
  {
    SBoxStats planes[64];
    PlaneStats(box, 0, planes);
    SBoxStats total;
    for (int p = box.low[0]; p <= box.high[0]; ++p) {
      total.Add(planes[p]);
    }
    return total;
  }

  // Moves each side of the box inward to its first non-empty plane.
  void Shrink(SColourBox& box) const
  {
    // Later axes scan the box as already narrowed. Only empty planes are dropped, so the box's
    // statistics stay true, and at least one plane is kept on each axis.
    for (int axis = 0; axis < 3; ++axis) {
      SBoxStats planes[64];
      PlaneStats(box, axis, planes);
      int low = box.low[axis];
      int high = box.high[axis];
      while (low < high && planes[low].n == 0) {
        ++low;
      }
      while (high > low && planes[high].n == 0) {
        --high;
      }
      box.low[axis] = low;
      box.high[axis] = high;
    }
  }

  // The cheapest cut of the box: axis and last plane of the low part.
  void FindCut(const SColourBox& box, int& bestAxis, int& bestPlane) const
  {
    std::uint64_t bestCost = std::numeric_limits<std::uint64_t>::max();
    bestAxis = 0;
    bestPlane = box.low[0];
    for (int axis = 0; axis < 3; ++axis) {
      SBoxStats planes[64];
      PlaneStats(box, axis, planes);
      SBoxStats low;
      // Stops before the last plane, so each part has at least one. In a shrunk box both end
      // planes hold pixels, so neither part can be empty.
      for (int p = box.low[axis]; p < box.high[axis]; ++p) {
        low.Add(planes[p]);
        // The high part is the box less the low part, which saves a second scan but needs
        // box.stats to be up to date.
        SBoxStats high = box.stats;
        high.Subtract(low);
        const std::uint64_t cost = TruncatedError(high) + TruncatedError(low);
        if (cost < bestCost) {
          bestCost = cost;
          bestAxis = axis;
          bestPlane = p;
        }
      }
    }
  }

private:
  const std::uint32_t* m_counts;
};

// A heap of box indices with the largest key on top. Slots count from 1, hence the extra element,
// so the children of slot k are 2k and 2k + 1. Keys are read from the boxes themselves, so after
// changing the top box's key the caller must sift it.
class CBoxHeap
{
public:
  CBoxHeap(std::vector<SColourBox>& boxes, int capacity) : m_boxes(boxes), m_slots(capacity + 1) {}

  bool IsEmpty() const { return m_size == 0; }
  int Top() const { return m_slots[1]; }

  void Push(int box)
  {
    m_slots[++m_size] = box;
    SiftUp(m_size);
  }
  void RemoveTop()
  {
    m_slots[1] = m_slots[m_size--];
    if (m_size > 0) {
      SiftDown(1);
    }
  }
  void ReplaceTop(int box)
  {
    m_slots[1] = box;
    SiftDown(1);
  }
  void SiftTopDown() { SiftDown(1); }

private:
  std::uint64_t Key(int slot) const { return m_boxes[m_slots[slot]].key; }

  void SiftDown(int slot)
  {
    while (2 * slot <= m_size) {
      int child = 2 * slot;
      // The larger child must be the one to rise, or it would end up below its smaller sibling.
      if (child + 1 <= m_size && Key(child + 1) > Key(child)) {
        ++child;
      }
      if (Key(slot) >= Key(child)) {
        break;
      }
      std::swap(m_slots[slot], m_slots[child]);
      slot = child;
    }
  }
  void SiftUp(int slot)
  {
    while (slot > 1 && Key(slot / 2) < Key(slot)) {
      std::swap(m_slots[slot], m_slots[slot / 2]);
      slot /= 2;
    }
  }

  std::vector<SColourBox>& m_boxes;
  std::vector<int> m_slots;
  int m_size = 0;
};

} // namespace

// Splits the box with the largest error until there are count boxes or none can be split, then
// writes each box's mean colour. output needs room for 3 * count bytes; produced is smaller than
// count when the pixels fill fewer cells.
int BuildColourCubePalette(const CColorHistogram& histogram, int count, std::uint8_t* output, int& produced)
{
  produced = 0;
  if (count <= 0) {
    return 0;
  }
  CCubeSplitter splitter(histogram);
  // Sized in full at once, so the references to its boxes stay valid while new ones are stored.
  std::vector<SColourBox> boxes(static_cast<std::size_t>(count));
  SColourBox& first = boxes[0];
  splitter.Shrink(first);
  first.stats = splitter.Stats(first);
  if (first.stats.n == 0) {
    return 0; // no pixels at all: nothing to build the palette from
  }
  first.key = TruncatedError(first.stats);
  int made = 1;
  CBoxHeap heap(boxes, count);
  if (first.IsSplittable()) {
    heap.Push(0);
  }
  while (made < count && !heap.IsEmpty()) {
    const int top = heap.Top();
    SColourBox& box = boxes[top];
    int axis, plane;
    splitter.FindCut(box, axis, plane);
    // Copied before the box is cut, so both halves start from the old limits.
    SColourBox high = box;
    high.low[axis] = plane + 1;
    box.high[axis] = plane;
    splitter.Shrink(box);
    splitter.Shrink(high);
    // Saved before it is overwritten: the high half's statistics are this total less those of the
    // low half.
    const SBoxStats total = box.stats;
    box.stats = splitter.Stats(box);
    high.stats = total;
    high.stats.Subtract(box.stats);
    box.key = TruncatedError(box.stats);
    high.key = TruncatedError(high.stats);
    const int highIndex = made++;
    boxes[highIndex] = high;
    // The low half keeps its index and is still on top of the heap. A half that is a single cell
    // must not stay there, as it cannot be cut again.
    const bool lowSplits = boxes[top].IsSplittable();
    const bool highSplits = boxes[highIndex].IsSplittable();
    if (!lowSplits && !highSplits) {
      heap.RemoveTop();
    } else if (!lowSplits) {
      heap.ReplaceTop(highIndex);
    } else if (!highSplits) {
      heap.SiftTopDown();
    } else {
      // The changed top is put in order before the push, because Push relies on the rest of the
      // heap being valid.
      heap.SiftTopDown();
      heap.Push(highIndex);
    }
  }
  for (int k = 0; k < made; ++k) {
    const SBoxStats& stats = boxes[k].stats;
    for (int a = 0; a < 3; ++a) {
      // Turns the mean of the 64 levels into a byte, rounded: two pixels at levels 10 and 11 give
      // (84 + 1) / 2 = 42. The highest level gives 252. No box is empty here, so n is never 0.
      output[3 * k + a] = static_cast<std::uint8_t>((4 * stats.sum[a] + stats.n / 2) / stats.n);
    }
  }
  produced = made;
  return 0;
}

// Takes channels from 0 to 1 and gives the hue in degrees. (0.4, 0.1, 0.1) has lightness 0.25,
// saturation 0.3 / 0.5 = 0.6 and hue 0.
void RgbToHsl(float red, float green, float blue, float& hue, float& saturation, float& lightness)
{
  const float maximum = std::max({red, green, blue});
  const float minimum = std::min({red, green, blue});
  lightness = (maximum + minimum) / 2.0f;
  // A grey has no hue, and its zero delta would be divided by below.
  if (maximum == minimum) {
    hue = saturation = 0.0f;
    return;
  }
  const float delta = maximum - minimum;
  saturation = lightness <= 0.5f ? delta / (maximum + minimum) : delta / (2.0f - maximum - minimum);
  if (red == maximum) {
    hue = (green - blue) / delta;
  } else if (green == maximum) {
    hue = 2.0f + (blue - red) / delta;
  } else {
    hue = 4.0f + (red - green) / delta;
  }
  hue *= 60.0f;
  // Reds that lean towards blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
  if (hue < 0.0f) {
    hue += 360.0f;
  }
}

// Rises from m1 to m2 over the first 60 degrees, stays until 180, falls back by 240 and then rests
// at m1. With 0.1 and 0.4, hue 30 gives 0.25. One turn is corrected at most, which is enough for a
// hue shifted by 120.
float HueToChannel(float m1, float m2, float hue)
{
  if (hue > 360.0f) {
    hue -= 360.0f;
  } else if (hue < 0.0f) {
    hue += 360.0f;
  }
  if (hue < 60.0f) {
    return m1 + (m2 - m1) * hue / 60.0f;
  }
  if (hue < 180.0f) {
    return m2;
  }
  if (hue < 240.0f) {
    return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
  }
  return m1;
}
