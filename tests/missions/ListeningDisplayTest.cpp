// The live game state draws the noise circles it was sent only while its
// "Listening State" is on, and keeps the state with the game.

#include "missions/OrvaneSaveData.h"

#include "graphics/Frame.h"
#include "kit/ai/LineCountingFrame.h"
#include "kit/core/ObjectTestHelpers.h"
#include "net/NoiseDebugMessage.h"

#include <gtest/gtest.h>

namespace
{

TEST(ListeningDisplayTest, CirclesAreDrawnOnlyWhileListening)
{
  // The noise points are kept outside the save data, so the list is emptied before the test and
  // again at its end; a point left by another test would otherwise be drawn here.
  ClearNoiseDebugPoints();
  AddNoiseDebugPoint(32.0f, 32.0f, 10.0f);
  COrvaneSaveData saveData;
  saveData.ResetProperties();
  CLineCountingFrame frame;
  frame.Create(64, 64, 16);

  saveData.GetNoise().UpdateListeningDisplay(&frame);
  // A point is already waiting, so zero lines shows that the state, which is off after the reset,
  // holds the drawing back.
  EXPECT_EQ(frame.lines, 0);
  saveData.GetNoise().SetListeningState(true);
  saveData.GetNoise().UpdateListeningDisplay(&frame);
  EXPECT_GT(frame.lines, 0);
  // A missing frame must be tolerated even while listening is on.
  saveData.GetNoise().UpdateListeningDisplay(nullptr);
  ClearNoiseDebugPoints();
}

TEST(ListeningDisplayTest, TheStateAndTheNoisesAreKeptWithTheGame)
{
  COrvaneSaveData saveData;
  saveData.ResetProperties();
  saveData.GetNoise().SetListeningState(true);
  saveData.AddNoise(nullptr, 50.0f, 2.0f);
  const std::string text = ObjectToText(&saveData);
  EXPECT_NE(text.find("Listening State=1"), std::string::npos) << "[" << text << "]";
  EXPECT_NE(text.find("Sound Area Part="), std::string::npos) << text;

  COrvaneSaveData copy;
  copy.ResetProperties();
  // The reset copy starts with listening off and its values come from the text alone.
  ObjectFromText(&copy, text);
  EXPECT_TRUE(copy.GetNoise().GetListeningState());
  EXPECT_NE(copy.GetNoiseManager().GetFirst(), nullptr);
}
} // namespace
