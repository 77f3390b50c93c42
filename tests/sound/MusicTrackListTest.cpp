#include "sound/MusicPlayer.h"

#include <gtest/gtest.h>

namespace
{

CMusicTrackList MakeTracks()
{
  CMusicTrackList tracks;
  tracks.Add("Music/Title.ogg");
  tracks.Add("Music/Battle.OGG");
  tracks.Add("Music/Theme.wav");
  return tracks;
}

TEST(MusicTrackList, FindsTracksWithoutRegardToCase)
{
  const CMusicTrackList tracks = MakeTracks();
  EXPECT_EQ(tracks.FindTrack("music/title.OGG", -1), 0);
  EXPECT_EQ(tracks.FindTrack("MUSIC/BATTLE.ogg", -1), 1);
  EXPECT_EQ(tracks.FindTrack("Music/Missing.ogg", -1), -1);
  EXPECT_EQ(tracks.FindTrack("Music/Title", -1), -1);
}

TEST(MusicTrackList, MissingWaveNameIsTriedAsOgg)
{
  const CMusicTrackList tracks = MakeTracks();
  EXPECT_EQ(tracks.FindTrack("Music/Battle.WAV", -1), 1);
  EXPECT_EQ(tracks.FindTrack("Music/Theme.wav", -1), 2); // found as it is
  EXPECT_EQ(tracks.FindTrack("Music/Title.mp3", -1), -1);
}

TEST(MusicPlayer, TrackThatAlreadyPlaysIsKeptWhateverTheCaseOfItsName)
{
  CMusicPlayer player(nullptr, 0);
  player.GetTrackList().Add("Music/Title.ogg");
  player.GetTrackList().Add("Music/Battle.ogg");
  ASSERT_TRUE(player.PlayTrack("Music/Battle.ogg"));
  EXPECT_TRUE(player.PlayTrack("MUSIC/battle.OGG"));
  EXPECT_EQ(player.GetCurrentTrack(), "Music/Battle.ogg");
  EXPECT_FALSE(player.PlayTrack("Music/None.ogg"));
}

} // namespace
