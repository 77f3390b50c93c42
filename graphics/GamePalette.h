#pragma once
// The game palette: the one 256-colour palette of every 8-bit image, read
// from "<folder>/<name>.bmp" (or built from every TGA image when that file
// has none), and the lookup tables derived from it. The expensive tables are
// cached beside the palette image and used while the cached copy of the
// palette ("<name>.pal", 768 bytes) equals the palette:
//   "InvColorTable.pal" 32768 bytes  RGB555 to the nearest index 1..255
//   "Alpha20_80.pal"    65536 bytes  [i * 256 + j] = nearest 1..254 to 0.2 i + 0.8 j
//   "Alpha40_60.pal"    65536 bytes  the same at 0.4 and 0.6
//   "BlackBias.pal"     65536 bytes  the black-bias blend table (opacity 0)
//   "FadeTable.pal"     8192 bytes   32 remaps at brightness 8 k / 128, entries 1..254
// A cache file of the wrong size is rebuilt. The colour tables of
// ColorTables.h (packing, 16- and 15-bit values, channel arrays) are filled
// here as well.

#include <cstdint>

class CPaletteValue;

// Builds everything above; true when the palette differed from its cached
// copy and the caches were renewed. A palette image without a palette asks
// "BAD PALETTE" whether to build one from the TGAs; Cancel ends the program
// with exit code 0.
bool LoadGamePalette(const char* folder, const char* name);

// The blend tables (kind 4) and the fade tables (32 remaps of 256 bytes,
// table 0 first). The black-bias table is the palette value of the "Blend
// Black Bias" blitter.
CPaletteValue& GetAlpha20_80Table();
CPaletteValue& GetAlpha40_60Table();
const std::uint8_t* GetFadeTable(int index);

// v * 204, v * 153, v * 102 and v * 51 for v = 0..255 (terrain blending).
// They do not depend on the palette, so they are valid from the start.
struct SScaledValueTables {
  std::uint32_t times204[256];
  std::uint32_t times153[256];
  std::uint32_t times102[256];
  std::uint32_t times51[256];
};
const SScaledValueTables& GetScaledValueTables();
