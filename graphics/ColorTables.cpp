/*
 * Holds the lookup tables that turn 8-bit channels and palette indices into 16-bit pixels.
 * BuildInverseColorTable copies the palette, obtains the inverse table and then fills the
 * per-index tables through PackRGB565 and PackRGB555. Those pack by shifts until
 * FillChannelPackingTables has run, so the per-index values depend on which form was in effect
 * when they were built.
 */
#include "graphics/ColorTables.h"

#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "graphics/PaletteValue.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
SChannelPackingTables g_packing;
std::uint32_t g_palette16[256];
std::uint32_t g_palette15[256];
SChannelArrays g_channels;

int Shift5(int v)
{
  // The upper limit matters after rounding: 252 + 4 = 256, and 256 >> 3 would be 32.
  return std::min((std::clamp(v, 0, 255) + 4) >> 3, 31);
}
int Shift6(int v)
{
  return std::min((std::clamp(v, 0, 255) + 2) >> 2, 63);
}

struct CLevelScalingTable {
  std::unique_ptr<std::uint32_t[]> rows{new std::uint32_t[256 * 256]};
  CLevelScalingTable()
  {
    for (std::uint32_t n = 0; n < 256; ++n) {
      for (std::uint32_t x = 0; x < 256; ++x) {
        // Integer division rounds down: x = 200 at n = 128 is 25600 / 255 = 100.
        rows[n * 256 + x] = x * n / 255;
      }
    }
  }
};

void FillColorTablesFrom(const CPaletteValue& palette)
{
  g_palette16[0] = 0;
  g_palette15[0] = 0;
  for (int i = 1; i < 256; ++i) {
    std::uint8_t r, g, b;
    palette.GetEntry(i, r, g, b);
    // Blue 8 packs to 1 in both forms, so a pure black entry stays distinct from index 0.
    if (r == 0 && g == 0 && b == 0) {
      b = 8; // only index 0 may give the transparent value 0
    }
    g_palette16[i] = PackRGB565(r, g, b);
    g_palette15[i] = PackRGB555(r, g, b);
  }
}
} // namespace

bool AreChannelPackingTablesReady()
{
  // This entry is 16 once the tables are filled and 0 when cleared, so it serves as the ready
  // mark.
  return g_packing.blue5[128] != 0;
}

std::uint16_t PackRGB555(int red, int green, int blue)
{
  if (AreChannelPackingTablesReady()) {
    // The fields occupy separate bits, so adding them equals or-ing them. Here 256 wraps to 0,
    // where the shift form clamps it to 255.
    return static_cast<std::uint16_t>(g_packing.red555[red & 0xFF] + g_packing.green555[green & 0xFF] +
                                      g_packing.blue5[blue & 0xFF]);
  }
  return static_cast<std::uint16_t>((Shift5(red) << 10) | (Shift5(green) << 5) | Shift5(blue));
}

std::uint16_t PackRGB565(int red, int green, int blue)
{
  if (AreChannelPackingTablesReady()) {
    return static_cast<std::uint16_t>(g_packing.red565[red & 0xFF] + g_packing.green565[green & 0xFF] +
                                      g_packing.blue5[blue & 0xFF]);
  }
  return static_cast<std::uint16_t>((Shift5(red) << 11) | (Shift6(green) << 5) | Shift5(blue));
}

const SChannelPackingTables& GetChannelPackingTables()
{
  return g_packing;
}

void FillChannelPackingTables()
{
  for (int v = 0; v < 256; ++v) {
    // Adding 0.5 before truncating rounds to nearest: 4 gives 0.986 and so 0, where the shift form
    // gives 1.
    const auto c5 = static_cast<std::uint32_t>(static_cast<float>(v) * 0.12156863f + 0.5f);
    const auto c6 = static_cast<std::uint32_t>(static_cast<float>(v) * 0.24705882f + 0.5f);
    g_packing.blue5[v] = c5;
    g_packing.green555[v] = c5 << 5;
    g_packing.red555[v] = c5 << 10;
    g_packing.red565[v] = c5 << 11;
    g_packing.green565[v] = c6 << 5;
  }
}

void ClearChannelPackingTables()
{
  std::memset(&g_packing, 0, sizeof(g_packing));
}

const std::uint32_t* GetLevelScalingRow(int level)
{
  static const CLevelScalingTable table;
  // Levels outside 0..255 use the first or last row.
  return table.rows.get() + 256 * std::clamp(level, 0, 255);
}

const std::uint32_t* GetPalette16Table()
{
  return g_palette16;
}

const std::uint32_t* GetPalette15Table()
{
  return g_palette15;
}

void BuildPalette16Table(const CPaletteValue& palette)
{
  FillColorTablesFrom(palette);
}

CPaletteValue& GetGamePalette()
{
  static CPaletteValue gamePalette;
  return gamePalette;
}

CPaletteValue& GetInverseColorTable()
{
  static CPaletteValue inverse;
  return inverse;
}

void BuildInverseColorTable(const CPaletteValue& palette, int first, const char* cachePath)
{
  CPaletteValue& game = GetGamePalette();
  game.CopyFrom(palette);
  CPaletteValue& inverse = GetInverseColorTable();
  // Without a path the table is neither loaded nor saved. A table that loads replaces the build,
  // and then first has no effect.
  if (cachePath == nullptr || !inverse.Load(cachePath, PaletteKindInverse555)) {
    inverse.BuildInverse(game, PaletteKindInverse555, first, 256);
    // A failed save is only logged; the table in memory is used all the same.
    if (cachePath != nullptr && !inverse.Save(cachePath)) {
      LogContentProblem(cachePath, "cache not written (it is built again at the next start)");
    }
  }
  FillColorTablesFrom(game);
  for (int i = 0; i < 256; ++i) {
    std::uint8_t r, g, b;
    game.GetEntry(i, r, g, b);
    g_channels.red[i] = r;
    g_channels.green[i] = g;
    g_channels.blue[i] = b;
  }
}

const SChannelArrays& GetChannelArrays()
{
  return g_channels;
}

namespace
{
// Returns packing to the shift form and marks the inverse table empty; the game palette and
// per-index tables keep their contents.
void ResetColorTables()
{
  ClearChannelPackingTables();
  GetInverseColorTable().SetKind(PaletteKindEmpty);
}
// The initializer exists for its side effect of registering the reset during static
// initialization.
const bool kColorTablesResetAdded = AddEngineStateReset(&ResetColorTables);
} // namespace
