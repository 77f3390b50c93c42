#pragma once
// The process-wide colour tables of the game palette that drawing needs:
// channel packing, level scaling, the 16- and 15-bit colour tables, the
// inverse colour table and the channel arrays. Until the game palette is
// loaded they are empty and packing uses the shift form; the loader of the
// game palette fills them (BuildInverseColorTable, FillChannelPackingTables).

#include <cstdint>

class CPaletteValue;

// 8-bit channels to RGB555 / RGB565. Before the packing tables are filled:
// (v + 4) >> 3 per 5-bit channel and (v + 2) >> 2 for the 6-bit green,
// clamped; afterwards the rounded tables floor(v * 31 / 255 + 0.5) and
// floor(v * 63 / 255 + 0.5).
std::uint16_t PackRGB555(int red, int green, int blue);
std::uint16_t PackRGB565(int red, int green, int blue);

// The channel packing tables: blue5, green555, red555, red565, green565.
struct SChannelPackingTables {
  std::uint32_t blue5[256];
  std::uint32_t green555[256];
  std::uint32_t red555[256];
  std::uint32_t red565[256];
  std::uint32_t green565[256];
};
const SChannelPackingTables& GetChannelPackingTables();
void FillChannelPackingTables();
// Ready once blue5[128] is non-zero.
bool AreChannelPackingTablesReady();
// Tests only: back to the state before the game palette was loaded.
void ClearChannelPackingTables();

// Row n of the level scaling table: entry x = floor(x * n / 255). The table
// does not depend on the palette, so it is valid from the start.
const std::uint32_t* GetLevelScalingRow(int level);

// 16-bit (RGB565) and 15-bit (RGB555) value of every palette index.
const std::uint32_t* GetPalette16Table();
const std::uint32_t* GetPalette15Table();
void BuildPalette16Table(const CPaletteValue& palette);

// The game palette (kind 1) and its inverse colour table (kind 5, RGB555 to
// the nearest index among 1..255). Both empty until the palette is loaded.
CPaletteValue& GetGamePalette();
CPaletteValue& GetInverseColorTable();
// Copies the palette into the game palette, builds (or loads from, or saves
// to, cachePath when given) the inverse colour table over first..255, and
// fills the 16- and 15-bit colour tables and the channel arrays.
void BuildInverseColorTable(const CPaletteValue& palette, int first, const char* cachePath);

// The red, green and blue byte of each game palette entry.
struct SChannelArrays {
  std::uint32_t red[256];
  std::uint32_t green[256];
  std::uint32_t blue[256];
};
const SChannelArrays& GetChannelArrays();
