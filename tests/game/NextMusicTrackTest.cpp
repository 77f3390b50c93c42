/*
 * Checks how the next music track is chosen: a mission with random songs names one of them, a
 * mission without any gives null, and with no mission at the current index the last choice is
 * repeated. The fixture builds a global table of two missions, and the test moves the save data's
 * current mission between them and an index past the end. The order of those moves matters,
 * because each expectation depends on what was chosen before it.
 */
#include "game/flow/NextMusicTrack.h"
#include "game/Orvane.h"
#include "kit/sound/SoundTestSupport.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "platform/StreamTimer.h"
#include "sound/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

TEST(NextMusicTrack, TheGameObjectLetsItChooseWhenNoTrackIsAsked)
{
  COrvane game;
  EXPECT_EQ(GetMusicNextTrackFunction(), &NextMusicTrack);
  EXPECT_EQ(NextMusicTrack(), nullptr) << "no mission and nothing chosen yet: the shuffled list chooses";
}

// Two missions over three tracks on the capture output; the first mission
// plays "Beta.wav" at random, the second names no random song.
class NextMusicTrackMissions : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // sound output.
    ASSERT_TRUE(m_started);
    SetStreamTimerBackEnd("manual");
    for (const char* name : {"Levels/Mission 01/Mission 01.MDS", "Levels/Mission 02/Mission 02.MDS"}) {
      WriteFile(name, "CMissionDescription\r\n{\r\n}\r\n");
    }
    ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  }

  void TearDown() override
  {
    // The mission table and the timer back end are global and outlive the fixture, so both are put
    // back here for the tests that follow.
    GetMissionDescriptionTable().DeleteObjects();
    SetStreamTimerBackEnd("thread");
    CSoundTest::TearDown();
  }

  static void AddRandomSong(CMissionDescription& mission, int song)
  {
    // The song list is reached through the class's property, found by name; AppendElement returns
    // the new element's address, which is filled as a 32-bit integer.
    auto* songs = static_cast<CArrayProperty*>(CMissionDescription::GetStaticClassInfo()->FindProperty("Random Song"));
    *static_cast<std::int32_t*>(songs->AppendElement(PropertyTarget(&mission))) = song;
  }
};

TEST_F(NextMusicTrackMissions, TheCurrentMissionChoosesAndItsChoiceOutlastsIt)
{
  COrvane game;
  CMusicPlayer* music = MusicPlayerWithTracks({"Alpha.wav", "Beta.wav", "Gamma.wav"});
  game.SetMusicPlayer(music);
  // Entry 0 of a mission's music choices is none; entry i + 1 is track i.
  AddRandomSong(*GetMissionDescriptionTable().GetMission(0), 1 + music->FindTrack("Beta.wav"));
  COrvaneSaveData& state = game.GetOrvaneSaveData();

  // The table holds missions 0 and 1, so index 5 finds none. This must come before the first
  // choice, or a remembered track would be returned.
  state.GetMissionProgress().SetCurrentMission(5);
  EXPECT_EQ(NextMusicTrack(), nullptr) << "no mission there and nothing chosen yet";

  state.GetMissionProgress().SetCurrentMission(0);
  EXPECT_STREQ(NextMusicTrack(), "Beta.wav");
  game.PlayMusicTrack(-1);
  EXPECT_EQ(music->GetCurrentTrack(), "Beta.wav") << "the player asks for it when no track is named";

  state.GetMissionProgress().SetCurrentMission(1);
  EXPECT_EQ(NextMusicTrack(), nullptr) << "a mission without random songs lets the list choose";
  // The null answer for mission 1 did not wipe the memory: Beta.wav, chosen under mission 0, comes
  // back.
  state.GetMissionProgress().SetCurrentMission(5);
  EXPECT_STREQ(NextMusicTrack(), "Beta.wav") << "without a mission, the track chosen last";
}

} // namespace
