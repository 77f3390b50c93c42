#include "graphics/GamePalette.h"

#include "core/ApplicationScreen.h"
#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/Paths.h"
#include "graphics/Blitter.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/BmpImage.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/TgaImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

constexpr int kFadeTableCount = 32;
constexpr std::uint32_t kFadeTablesSize = kFadeTableCount * 256;
constexpr int kTgaNameStride = 512;
constexpr int kMaximumTgaNames = 8000;

std::uint8_t g_fadeTables[kFadeTablesSize];

// Every derived cache file, in the order they are deleted when stale.
constexpr const char* kDerivedCacheNames[] = {"Alpha20_80.pal", "Alpha40_60.pal", "BlackBias.pal", "FadeTable.pal",
                                              "InvColorTable.pal"};

struct SPalettePaths {
  char folder[kMaxPathLength + 1];
  char image[kMaxPathLength + 1];
  char cachedCopy[kMaxPathLength + 1];

  bool Make(const char* folderName, const char* name)
  {
    std::snprintf(folder, sizeof(folder), "%s", folderName);
    return JoinPathExt(image, sizeof(image), folderName, name, ".bmp") &&
           JoinPathExt(cachedCopy, sizeof(cachedCopy), folderName, name, ".pal");
  }
  // folder/name of a derived cache; empty when it does not fit.
  std::string Derived(const char* name) const
  {
    char path[kMaxPathLength + 1];
    return JoinPath(path, sizeof(path), folder, name) ? std::string(path) : std::string();
  }
};

// A cache table read whole through the file layer; only a file of exactly the
// table's size counts.
bool LoadCacheTable(CPaletteValue& value, const std::string& path, std::int32_t kind)
{
  value.SetKind(kind);
  return !path.empty() && ReadFileExact(path.c_str(), value.GetData(), static_cast<std::uint32_t>(value.GetSize()));
}

// A cache that cannot be written only costs its rebuild at the next start, but
// the log says so: a full disk should not pass unnoticed.
void SaveCacheBytes(const std::string& path, const void* bytes, std::uint32_t size)
{
  if (!path.empty() && !WriteFileWhole(path.c_str(), bytes, size)) {
    LogContentProblem(path.c_str(), "cache not written (it is built again at the next start)");
  }
}

void SaveCacheTable(const CPaletteValue& value, const std::string& path)
{
  SaveCacheBytes(path, value.GetData(), static_cast<std::uint32_t>(value.GetSize()));
}

// A cache that is there but cannot be used is repaired, and the log says so.
void NoteDamagedCache(const std::string& path)
{
  if (!path.empty() && FileExists(path.c_str(), 0)) {
    LogContentProblem(path.c_str(), "cache damaged (wrong size or unreadable); built again");
  }
}

// Draws entry i as a 16 x 16 swatch at column i mod 16, row i div 16.
void DrawPaletteSwatches(CFrame& frame)
{
  for (int y = 0; y < 256; ++y) {
    std::uint8_t* row = frame.GetPixelAddress(0, y);
    for (int x = 0; x < 256; ++x) {
      row[x] = static_cast<std::uint8_t>((y / 16) * 16 + x / 16);
    }
  }
}

// The palette of all the game's TGA images, saved as the palette image.
void BuildPaletteFromTgas(CFrame& frame, const char* imagePath)
{
  frame.Create(256, 256, 8);
  frame.CreateDefaultPalette();
  CFileSearchSpec spec;
  spec.Set("", "TGA");
  spec.SetMode(kSearchEveryFolder);
  std::unique_ptr<char[]> names(new char[static_cast<std::size_t>(kTgaNameStride) * kMaximumTgaNames]);
  const int count = CollectFileNames(spec, names.get(), nullptr, kTgaNameStride, kMaximumTgaNames, 0);
  CColorHistogram histogram;
  for (int i = 0; i < count; ++i) {
    CFrame image;
    if (ReadTgaFile(image, names.get() + static_cast<std::size_t>(i) * kTgaNameStride, 0, nullptr, 24) != 0) {
      histogram.AddFrame(image);
    }
  }
  frame.GetPalette().BuildPalette(histogram, 1, 254);
  DrawPaletteSwatches(frame);
  if (!WriteFrameBmp(frame, imagePath)) {
    LogContentProblem(imagePath, "palette picture not written (it is calculated again at the next start)");
  }
}

void AskToBuildPalette(CFrame& frame, const char* imagePath)
{
  char text[kMaxPathLength + 128];
  std::snprintf(text, sizeof(text),
                "The Frame you gave the game '%s' had no palette.  Would you like to calculate one from all the TGAs?",
                imagePath);
  if (!AskOkCancel("BAD PALETTE", text, true)) {
    // The game cannot start without a palette: a refused start, not a success.
    std::exit(1);
  }
  BuildPaletteFromTgas(frame, imagePath);
}

// True when the cached copy was missing or differed: every derived cache is
// deleted and the palette becomes the new cached copy.
bool RenewCachesWhenStale(const CPaletteValue& palette, const SPalettePaths& paths)
{
  CPaletteValue cached;
  if (LoadCacheTable(cached, paths.cachedCopy, PaletteKindPalette) && !cached.Differs(palette)) {
    return false;
  }
  for (const char* name : kDerivedCacheNames) {
    RemoveFile(paths.Derived(name).c_str(), 0);
  }
  RemoveFile(paths.cachedCopy, 0);
  SaveCacheTable(palette, paths.cachedCopy);
  return true;
}

void LoadInverseColorTable(const CPaletteValue& palette, const SPalettePaths& paths)
{
  const std::string cache = paths.Derived("InvColorTable.pal");
  // The table's own loader takes any length; a damaged file goes first.
  CPaletteValue probe;
  if (!LoadCacheTable(probe, cache, PaletteKindInverse555)) {
    NoteDamagedCache(cache);
    RemoveFile(cache.c_str(), 0);
  }
  char diskPath[kMaxPathLength + 1];
  BuildInverseColorTable(palette, 1, MakeBaseDirPath(diskPath, sizeof(diskPath), cache.c_str()) ? diskPath : nullptr);
}

void LoadBlendTable(CPaletteValue& table, const SPalettePaths& paths, const char* name, float opacity)
{
  const std::string cache = paths.Derived(name);
  if (!LoadCacheTable(table, cache, PaletteKindBlend)) {
    NoteDamagedCache(cache);
    table.BuildBlendTable(GetGamePalette(), opacity);
    SaveCacheTable(table, cache);
  }
}

void LoadFadeTables(const SPalettePaths& paths)
{
  const std::string cache = paths.Derived("FadeTable.pal");
  if (!cache.empty() && ReadFileExact(cache.c_str(), g_fadeTables, kFadeTablesSize)) {
    return;
  }
  NoteDamagedCache(cache);
  CPaletteValue& palette = GetGamePalette();
  CPaletteValue remap;
  for (int k = 0; k < kFadeTableCount; ++k) {
    remap.BuildRemap(palette, 8 * k, 1, 255, 1, 255, nullptr);
    std::memcpy(g_fadeTables + 256 * k, remap.GetData(), 256);
  }
  SaveCacheBytes(cache, g_fadeTables, kFadeTablesSize);
}

void LoadGamePaletteOfTheGame()
{
  LoadGamePalette("Palettes", "GamePalette");
}

// The application's preload loads the palette through core, which does not link graphics.
const bool kPaletteLoaderRegistered = (SetGamePaletteLoader(&LoadGamePaletteOfTheGame), true);

SScaledValueTables MakeScaledValueTables()
{
  SScaledValueTables tables;
  for (std::uint32_t v = 0; v < 256; ++v) {
    tables.times204[v] = v * 204;
    tables.times153[v] = v * 153;
    tables.times102[v] = v * 102;
    tables.times51[v] = v * 51;
  }
  return tables;
}

} // namespace

bool LoadGamePalette(const char* folder, const char* name)
{
  (void)kPaletteLoaderRegistered;
  SPalettePaths paths;
  if (!paths.Make(folder, name)) {
    return false;
  }
  CFrame frame;
  if (!ReadBmpPaletteFile(frame, paths.image)) {
    LogContentProblem(paths.image, FileExists(paths.image, 0) ? "palette image refused: no 8-bit BMP with a palette"
                                                              : "palette image missing");
    AskToBuildPalette(frame, paths.image);
  }
  const CPaletteValue& palette = frame.GetPalette();
  const bool renewed = RenewCachesWhenStale(palette, paths);
  LoadInverseColorTable(palette, paths);
  LoadBlendTable(GetAlpha20_80Table(), paths, "Alpha20_80.pal", 0.2f);
  LoadBlendTable(GetAlpha40_60Table(), paths, "Alpha40_60.pal", 0.4f);
  LoadBlendTable(*BlendBlackBiasBlitter().GetPaletteValue(), paths, "BlackBias.pal", 0.0f);
  LoadFadeTables(paths);
  FillChannelPackingTables();
  return renewed;
}

CPaletteValue& GetAlpha20_80Table()
{
  static CPaletteValue table;
  return table;
}

CPaletteValue& GetAlpha40_60Table()
{
  static CPaletteValue table;
  return table;
}

const std::uint8_t* GetFadeTable(int index)
{
  return g_fadeTables + 256 * (index < 0 ? 0 : index >= kFadeTableCount ? kFadeTableCount - 1 : index);
}

const SScaledValueTables& GetScaledValueTables()
{
  static const SScaledValueTables tables = MakeScaledValueTables();
  return tables;
}

namespace
{
void ResetGamePalette()
{
  GetGamePalette().SetKind(PaletteKindEmpty);
}
const bool kGamePaletteResetAdded = AddEngineStateReset(&ResetGamePalette);
} // namespace
