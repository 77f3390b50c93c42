#include "game/NextMusicTrack.h"
#include "game/Orvane.h"
#include "sound/MusicPlayer.h"

#include <gtest/gtest.h>

namespace
{

TEST(NextMusicTrack, TheGameObjectLetsItChooseWhenNoTrackIsAsked)
{
  COrvane game;
  EXPECT_EQ(GetMusicNextTrackFunction(), &NextMusicTrack);
  EXPECT_EQ(NextMusicTrack(), nullptr) << "missions name no music yet: the shuffled list chooses";
}

} // namespace
