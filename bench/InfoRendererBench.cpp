// The generic info renderer's foreground with a fully revealed 300-character
// description (its line count and its wrapping every frame) beside drawing
// the same lines, wrapped beforehand, with CFont::DrawString.

#include "core/GameApplication.h"
#include "frontend/orvane/GenericInfoRenderer.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Both benchmarks wrap at this width, so they lay out the same lines.
constexpr int kBoxWidth = 180;
constexpr int kBarWidth = 320;
constexpr int kBarHeight = 120;

// "Orvane Small": 94 glyphs, each a solid block of a width of its own,
// written as a cache file in a scratch folder and listed in the font table.
class CBarFontWorld
{
public:
  CBarFontWorld() : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    m_application.SetScreenBitDepth(16);
    m_folder = std::filesystem::temp_directory_path() / "tavrel-info-renderer-bench";
    std::filesystem::create_directories(m_folder / "Cache" / "Fonts");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CFont font;
    const CColor ink(230, 230, 200, 255);
    // Codes are visited in ascending order, so the frames stand in the font in the order of their
    // characters.
    for (unsigned code = font.GetFirstCode(); code <= font.GetLastCode(); ++code) {
      auto* glyph = new CFrame();
      // Widths run from 3 to 6 pixels: 'A' is 65, 65 % 4 is 1, so it is 4 wide. Differing widths
      // make wrapping measure real text instead of counting characters.
      glyph->Create(3 + static_cast<int>(code % 4), 9, 16);
      glyph->Clear();
      if (code != ' ') {
        // The last column and the top and bottom rows stay clear: the 4-pixel 'A' has ink in
        // columns 0 to 2 and rows 1 to 7.
        glyph->FillRect(CRect(0, 1, glyph->GetWidth() - 1, 8), &ink);
      }
      font.AddFrame(glyph);
    }
    WriteCacheFile(&font, "Cache/Fonts/Orvane Small.seq16");
    const char* names[] = {"Orvane Small"};
    GetFontTable().SetEntries(names, 1);
  }
  ~CBarFontWorld()
  {
    GetFontTable().SetEntries(nullptr, 0);
    // The old folder becomes current again before the scratch folder, which was current until now,
    // is deleted.
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_folder);
  }
  CBarFontWorld(const CBarFontWorld&) = delete;
  CBarFontWorld& operator=(const CBarFontWorld&) = delete;

private:
  CGameApplication m_application;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
};

std::string Description()
{
  // The sentence is 70 characters long, so five copies make 350 and the cut to 300 ends inside the
  // fifth.
  std::string text;
  while (text.size() < 300) {
    text += "The probe reads the rock below the deck and reports the ore it finds. ";
  }
  text.resize(300);
  return text;
}

void BM_GenericForegroundWithDescription(benchmark::State& state)
{
  // Declared first, so the font table is emptied only after the renderer is gone.
  CBarFontWorld world;
  CGenericInfoRenderer renderer;
  const std::string text = Description();
  renderer.SetText(text.c_str());
  renderer.SetTextBox(SIntPair{8, 4}, SIntPair{kBoxWidth, 100});
  renderer.Attach(nullptr, nullptr);
  // One long step before timing reveals the whole text, so each timed frame draws all of it.
  renderer.Update(60.0f);
  CFrame bar;
  bar.Create(kBarWidth, kBarHeight, 16);
  for (auto _ : state) {
    renderer.DrawForeground(nullptr, &bar, nullptr, SIntPair{0, 0});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GenericForegroundWithDescription)->Unit(benchmark::kMicrosecond);

void BM_PrewrappedLinesDrawn(benchmark::State& state)
{
  CBarFontWorld world;
  CFont* font = GetFontTable().FindFontOrFirst("Orvane Small");
  std::vector<std::string> lines;
  // Wrapping happens once, ahead of the loop, which leaves only the drawing to be timed.
  font->WrapLines(Description().c_str(), kBoxWidth, lines);
  CFrame bar;
  bar.Create(kBarWidth, kBarHeight, 16);
  for (auto _ : state) {
    // Starts at x 8, y 4, the corner of the renderer's text box.
    int y = 4;
    for (const std::string& line : lines) {
      font->DrawString(&bar, 8, y, line.c_str(), 0);
      // Lines advance by one pixel less than the font's height.
      y += font->GetHeight() - 1;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrewrappedLinesDrawn)->Unit(benchmark::kMicrosecond);
} // namespace
