#pragma once
// The one container of every colour lookup of the renderer: a palette, an
// index remap, a blend table or an inverse colour table. Plus the palette
// builder that turns a colour histogram into a palette by splitting the
// colour cube.

#include <cstddef>
#include <cstdint>

class CFrameInterface;

// Kinds of CPaletteValue and their sizes in bytes.
enum EPaletteKind : std::int32_t {
  PaletteKindEmpty = 0,
  PaletteKindPalette = 1,      // 768: 256 entries blue, green, red
  PaletteKindRemap = 2,        // 256: index to index
  PaletteKindQuad = 3,         // 1024: 256 entries of four bytes
  PaletteKindBlend = 4,        // 65536: [source * 256 + destination] = index
  PaletteKindInverse555 = 5,   // 32768: RGB555 to index
  PaletteKindInverseCache = 6, // 32768: RGB555 to index, filled on demand (0 = not yet)
  PaletteKindInverse565 = 7,   // 65536: RGB565 to index
};

std::size_t GetPaletteKindSize(std::int32_t kind);

class CPaletteValue
{
public:
  CPaletteValue() = default;
  ~CPaletteValue();
  CPaletteValue(const CPaletteValue&) = delete;
  CPaletteValue& operator=(const CPaletteValue&) = delete;

  void Free();
  void SetKind(std::int32_t kind);
  void CopyFrom(const CPaletteValue& other);
  bool Differs(const CPaletteValue& other) const;
  bool Load(const char* path, std::int32_t kind);
  // The table's bytes as the whole file (a disk path as is); false, and no
  // file left, when they are not all stored.
  bool Save(const char* path) const;

  void SetEntry(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void GetEntry(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;

  int FindNearest(int red, int green, int blue, int first, int end);
  void BuildRemap(const CPaletteValue& sourcePalette, int brightness, int first, int end, int searchFirst,
                  int searchEnd, CPaletteValue* searchPalette);
  void BuildBlendTable(const CPaletteValue& palette, float opacity);
  void BuildInverse(CPaletteValue& palette, std::int32_t kind, int first, int end);
  int BuildPalette(const struct CColorHistogram& histogram, int first, int count);

  std::uint8_t* GetData() { return m_data; }
  const std::uint8_t* GetData() const { return m_data; }
  std::int32_t GetKind() const { return m_kind; }
  bool HasData() const { return m_data != nullptr; }
  std::size_t GetSize() const { return GetPaletteKindSize(m_kind); }

private:
  int FindNearestInPalette(int red, int green, int blue, int first, int end) const;

  std::uint8_t* m_data = nullptr;
  std::int32_t m_kind = PaletteKindEmpty;
  CPaletteValue* m_sourcePalette = nullptr;
};

// 64 x 64 x 64 counts of colours, cell (blue >> 2, green >> 2, red >> 2).
struct CColorHistogram {
  CColorHistogram();
  ~CColorHistogram();
  CColorHistogram(const CColorHistogram&) = delete;
  CColorHistogram& operator=(const CColorHistogram&) = delete;

  static constexpr int kCellCount = 64 * 64 * 64;
  static int CellIndex(int c0, int c1, int c2) { return c0 * 4096 + c1 * 64 + c2; }
  void AddPixel(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
  {
    ++counts[CellIndex(blue >> 2, green >> 2, red >> 2)];
  }
  // Counts every pixel of a plain 24-bit frame; other frames add nothing.
  void AddFrame(const CFrameInterface& frame);

  std::uint32_t* counts;
};

// Writes up to count colours (three bytes blue, green, red each) to output;
// 0 on success, 1 when memory runs out. produced receives the number written.
int BuildColourCubePalette(const CColorHistogram& histogram, int count, std::uint8_t* output, int& produced);

void RgbToHsl(float red, float green, float blue, float& hue, float& saturation, float& lightness);
float HueToChannel(float m1, float m2, float hue);
