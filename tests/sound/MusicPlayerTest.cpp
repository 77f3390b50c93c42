/*
 * Plays short tracks from a Music folder and checks which one the player picks and whether its
 * stream goes on or starts again. The player is built from a file search, so the tracks have to be
 * written before MakePlayer runs. PlayTrack takes a name, or null to let the player choose, and
 * the ring's play cursor and write position tell a kept stream from a restarted one.
 */
#include "sound/MusicPlayer.h"
#include "kit/TestPaths.h"

#include "core/FileSearch.h"
#include "kit/sound/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

class MusicPlayer : public CStreamTest
{
protected:
  // The player over the tracks of "Music/" as the sound device builds it.
  static std::unique_ptr<CMusicPlayer> MakePlayer()
  {
    CFileSearchSpec spec;
    spec.Set("Music/", "wav");
    spec.AddExtension("ogg");
    return std::make_unique<CMusicPlayer>(spec);
  }

  static void WriteTrack(const std::string& name) { WriteWav("Music/" + name, 1, 16, 22050, 60000); }
};

TEST_F(MusicPlayer, TheProjectsTracksPlayInShuffledOrder)
{
  const std::string source = std::string(TAVREL_SOURCE_DIR) + "/data/Music";
  ASSERT_TRUE(Run("mkdir -p Music && cp '" + source + "'/*.ogg Music/"));
  auto player = MakePlayer();
  ASSERT_GE(player->GetTrackList().GetCount(), 3);
  std::set<std::string> heard;
  std::string previous;
  // As many rounds as tracks: the set of names reaches the track count only if none came twice.
  for (int i = 0; i < player->GetTrackList().GetCount(); ++i) {
    ASSERT_TRUE(player->PlayTrack(nullptr));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NE(player->GetCurrentTrack(), previous);
    previous = player->GetCurrentTrack();
    heard.insert(previous);
    EXPECT_TRUE(player->PlayTrack(nullptr)) << "music already plays: nothing changes";
    EXPECT_EQ(player->GetCurrentTrack(), previous);
    // Without this stop the next call with null would keep the present track.
    player->Stop();
  }
  EXPECT_EQ(static_cast<int>(heard.size()), player->GetTrackList().GetCount()) << "each once per cycle";
}

TEST_F(MusicPlayer, TheSameNameKeepsTheTrackAndAnotherStopsItFirst)
{
  WriteTrack("One.wav");
  WriteTrack("Two.wav");
  auto player = MakePlayer();
  ASSERT_TRUE(player->PlayTrack("One.wav"));
  // The cursor is moved well away from 0 and the ring refilled, so that a restart would be visible
  // in both the cursor and the write position.
  Ring(*player).SetPlayCursor(50000);
  CStreamedSoundPlayer::Refill(player->GetStreamState());
  const std::uint32_t written = player->GetStreamState()->writePosition;

  EXPECT_TRUE(player->PlayTrack("ONE.WAV"));
  EXPECT_EQ(PlayCursor(*player), 50000u) << "not restarted";
  EXPECT_EQ(player->GetStreamState()->writePosition, written);

  EXPECT_TRUE(player->PlayTrack("Two.wav"));
  EXPECT_EQ(player->GetCurrentTrack(), "Two.wav");
  EXPECT_EQ(PlayCursor(*player), 0u) << "started from its beginning";
}

// Either extension may stand in for the other when the named file is absent; the current track
// then reports the name really found.
TEST_F(MusicPlayer, AMissingFormPlaysTheOther)
{
  WriteTrack("Theme.wav");
  MakeOgg("Music/Battle.ogg", "1");
  auto player = MakePlayer();
  EXPECT_TRUE(player->PlayTrack("Theme.ogg"));
  EXPECT_EQ(player->GetCurrentTrack(), "Theme.wav");
  EXPECT_TRUE(player->PlayTrack("Battle.wav"));
  EXPECT_EQ(player->GetCurrentTrack(), "Battle.ogg");
  EXPECT_EQ(player->GetStreamState()->format.channels, 1);
}

TEST_F(MusicPlayer, WithoutANameTheNextTrackFunctionChooses)
{
  WriteTrack("One.wav");
  WriteTrack("Two.wav");
  WriteTrack("Three.wav");
  // With three tracks in the folder, the function's answer decides instead of the shuffled order.
  SetMusicNextTrackFunction([] { return "Two.wav"; });
  auto player = MakePlayer();
  ASSERT_TRUE(player->PlayTrack(nullptr));
  EXPECT_EQ(player->GetCurrentTrack(), "Two.wav");
}

// No Music folder is written here, so both a free choice and a name must fail.
TEST_F(MusicPlayer, AnEmptyListPlaysNothing)
{
  auto player = MakePlayer();
  EXPECT_FALSE(player->PlayTrack(nullptr));
  EXPECT_FALSE(player->PlayTrack("Any.ogg"));
}

} // namespace
