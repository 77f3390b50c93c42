// The game palette and its caches: the first byte chooses the file the rest
// replaces (the palette image or one of its six caches); the others are the
// good ones the game made from the project's palette. Then the palette loads
// as at start-up.

#include "FuzzHarness.h"

#include "graphics/GamePalette.h"

namespace
{

constexpr const char* kPaletteFiles[] = {
    "Palettes/GamePalette.bmp", "Palettes/GamePalette.pal", "Palettes/InvColorTable.pal", "Palettes/Alpha20_80.pal",
    "Palettes/Alpha40_60.pal",  "Palettes/BlackBias.pal",   "Palettes/FadeTable.pal"};
constexpr std::size_t kPaletteFileCount = sizeof(kPaletteFiles) / sizeof(kPaletteFiles[0]);

// The files the game writes from the project's palette, made once.
const std::vector<std::string>& GoodPaletteFiles()
{
  static const std::vector<std::string> files = [] {
    WriteWorkFile(kPaletteFiles[0], ReadDataFile("Palettes/GamePalette.bmp"));
    LoadGamePalette("Palettes", "GamePalette");
    std::vector<std::string> made;
    for (const char* name : kPaletteFiles) {
      made.push_back(ReadWorkFile(name));
    }
    return made;
  }();
  return files;
}

std::vector<std::string> PaletteSeeds()
{
  std::vector<std::string> seeds;
  const std::vector<std::string>& good = GoodPaletteFiles();
  // The image and the small caches; the big tables are their own seeds' size.
  for (std::size_t i : {0u, 1u, 6u}) {
    seeds.push_back(std::string(1, static_cast<char>(i)) + good[i]);
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(palette, &PaletteSeeds, EFuzzFatal::Finding)
{
  const std::vector<std::string>& good = GoodPaletteFiles();
  std::string file = bytes;
  const std::size_t damaged = TakeChoice(file, kPaletteFileCount);
  for (std::size_t i = 0; i < kPaletteFileCount; ++i) {
    WriteWorkFile(kPaletteFiles[i], i == damaged ? file : good[i]);
  }
  LoadGamePalette("Palettes", "GamePalette");
}
