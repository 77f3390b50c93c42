// Font cache files: the bytes as the cache of a font, loaded, then text is
// measured, wrapped and drawn with it.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"

#include "core/RebuildableCacheScope.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"

namespace
{

// Seeds come from loading two fonts from their images and writing each out as a cache file; an
// image that does not load adds no seed. The target goes the other way: it places the input as a
// cache file and measures and draws text only if the font loads from it. Both set the 16-bit
// screen depth first.
std::vector<std::string> FontSeeds()
{
  UseScreenDepth16();
  LinkDataFolder("Fonts");
  std::vector<std::string> seeds;
  for (const char* name : {"Small", "Courier"}) {
    CFont font;
    font.ResetProperties();
    if (font.LoadFromImage("Fonts", name, nullptr)) {
      WriteCacheFile(&font, "good.seq16");
      seeds.push_back(ReadWorkFile("good.seq16"));
    }
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(font, &FontSeeds, EFuzzFatal::Finding)
{
  UseScreenDepth16();
  WriteWorkFile("Cache/Fonts/Fuzz.seq16", bytes);
  CRebuildableCacheScope rebuildable(true);
  CFont font;
  if (!font.LoadFile("Fonts", "Fuzz")) {
    return;
  }
  // Beside printable characters the text holds a newline and the bytes 0x7F and 0x01.
  const char* text = "The quick brown fox\njumps over 12 lazy dogs.\x7F\x01 ~}";
  font.GetTextWidth(text, -1);
  font.GetMaxLineWidth(text);
  font.GetTextHeight(text, 2);
  font.CountWrappedLines(text, 60);
  CFrame screen;
  screen.Create(80, 60, 16);
  font.DrawString(&screen, 3, 4, text);
  font.DrawNumber(&screen, 70, 20, -1234567, 1);
  font.DrawWrapped(&screen, 0, 0, text, 50, 1);
  ExerciseSequence(font);
}
