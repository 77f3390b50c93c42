#pragma once
// The tables that decorations draw from, filled for one test in a fresh
// folder at 16 bits: the fonts "Other" and "Small Blue" (pattern glyphs,
// 10 pixels high), the sequences "Blink" (four 6 x 6 squares of different
// colours at 10 frames a second), "Empty" (no frames) and "Gappy" (a square
// and a missing frame), and the interface picture "Screens/Panel" (a 12 x 8
// gradient). The tables are emptied again afterwards.

#include "kit/core/FileTestSupport.h"
#include "kit/core/SeededRandom.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/ui/PatternFont.h"

#include "core/FileHandle.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <cstdint>

class CNernieScene : public CFileTest
{
protected:
  static constexpr int kBlinkFrames = 4;
  static constexpr float kBlinkFramesPerSecond = 10.0f;

  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::SeedSharedGenerators();
    CPatternFont font;
    ASSERT_TRUE(WriteCacheFile(&font, "Cache/Fonts/Other.seq16"));
    ASSERT_TRUE(WriteCacheFile(&font, "Cache/Fonts/Small Blue.seq16"));
    const char* fonts[] = {"Other", "Small Blue"};
    GetFontTable().SetEntries(fonts, 2);

    CSequence blink;
    blink.ResetProperties();
    for (int i = 0; i < kBlinkFrames; ++i) {
      blink.AddFrame(MakeSquare(
          CColor(static_cast<std::uint8_t>(60 * (i + 1)), 40, static_cast<std::uint8_t>(250 - 60 * i), 255)));
    }
    blink.SetFramesPerSecond(kBlinkFramesPerSecond);
    ASSERT_TRUE(WriteCacheFile(&blink, "Cache/Sequences/Blink.seq16"));
    CSequence empty;
    empty.ResetProperties();
    ASSERT_TRUE(WriteCacheFile(&empty, "Cache/Sequences/Empty.seq16"));
    CSequence gappy;
    gappy.ResetProperties();
    gappy.AddFrame(MakeSquare(CColor(200, 200, 40, 255)));
    gappy.AddFrame(nullptr);
    ASSERT_TRUE(WriteCacheFile(&gappy, "Cache/Sequences/Gappy.seq16"));
    const char* sequences[] = {"Blink", "Empty", "Gappy"};
    GetSequenceTable().SetEntries(sequences, 3);

    // The picture's frame file in the cache, as plain pixels of the screen's depth.
    CFrame panel;
    panel.Create(12, 8, 16);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) {
        const CColor shade(static_cast<std::uint8_t>(30 * y), static_cast<std::uint8_t>(20 * x), 200, 255);
        panel.PutPixel(x, y, &shade);
      }
    }
    ASSERT_TRUE(panel.SaveFrameFile("Cache/Screens/Panel.frm16", kOpenMakeFolders));
    const char* pictures[] = {"Screens/Panel"};
    GetInterfaceFrameTable().SetEntries(pictures, 1);
  }

  void TearDown() override
  {
    GetFontTable().SetEntries(nullptr, 0);
    GetSequenceTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  static CFrame* MakeSquare(const CColor& color)
  {
    auto* square = new CFrame;
    square->Create(6, 6, 16);
    square->FillRect(CRect(0, 0, 6, 6), &color);
    return square;
  }

  CScreenDepthScope m_screen{16};
};
