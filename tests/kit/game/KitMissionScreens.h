#pragma once
// The scene of the mission screens (briefing, team selection, debriefing) on the capture
// sound output, in a fresh current folder: the screens' pictures drawn by
// tools/make_mission_screens.py and named in the interface frame table, the
// dialog script "Brief" (lines "One", "Two", "Three" and "Blank" without
// text), a settings file, and one mission description written by the test.
// Games made here run their screens as the game being served, as the
// program's update does.

#include "kit/TestPaths.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/sound/SoundTestSupport.h"

#include "core/ApplicationMovies.h"
#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "graphics/InterfaceFrameTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "rules/DialogScript.h"
#include "sound/SoundBank.h"
#include "ui/MovieList.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A game that records the flow steps its screens ask for.
class CKitFlowRecordingGame : public COrvane
{
public:
  void AdvanceGameFlow(CJWindow* /*window*/, int code) override { steps.push_back(code); }
  std::vector<int> steps;
};

class CMissionScreenTest : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    m_savedSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
    const std::string tool = std::string("python3 '") + TAVREL_SOURCE_DIR + "/tools/make_mission_screens.py' .";
    ASSERT_TRUE(Run(tool)) << tool;
    static const char* const kPictures[] = {
        "Briefing/Background",
        "Briefing/Portrait Background",
        "Briefing/Exit Default",
        "Briefing/Continue Default",
        "Briefing/End Briefing Default",
        "Briefing/Replay Default",
        "Debriefing/Background",
        "Debriefing/Mission Background",
        "Debriefing/Objective Background",
        "Debriefing/Debriefing Text Background",
        "Debriefing/Portrait Background",
        "Debriefing/Continue Default",
        "Debriefing/Replay Default",
        "Team Selection/Background",
        "Team Selection/Character Background",
        "Team Selection/Inventory Background",
        "Team Selection/Portrait Background",
        "Team Selection/Add Member Default",
        "Team Selection/Remove Member Default",
        "Team Selection/Exit Default",
        "Team Selection/Inventory Default",
        "Team Selection/Character Default",
        "Team Selection/Briefing Default",
        "Team Selection/Continue Default",
        "Roster Window/Team Roster Background",
        "Roster Window/Icon Background",
        "Roster Window/Icon Select Background",
        "Roster Window/Item Frame",
        "Roster Window/Selected Icon Background",
        "Confirm Dialog/Background",
        "Confirm Dialog/Yes",
        "Confirm Dialog/No",
    };
    GetInterfaceFrameTable().SetEntries(kPictures, static_cast<int>(std::size(kPictures)));
    WriteFile("Levels/Brief.VQX", ":One\r\nFirst line.\r\n\r\n:Two\r\nSecond line.\r\n\r\n"
                                  ":Three\r\nThird line.\r\n\r\n:Blank\r\n\r\n\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 1);
  }

  void TearDown() override
  {
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetMissionDescriptionTable().DeleteObjects();
    GetMovieList().Clear();
    GetLevelSoundBank().Clear();
    SetSettingsFileName(m_savedSettings.c_str());
    CSoundTest::TearDown();
  }

  // One line of a script in the text form.
  static std::string Line(const char* text, int startFrame = -1)
  {
    return "Array Item=CBriefingScriptLine\r\n{\r\nScript=Brief\r\nText=" + std::string(text) +
           "\r\nFrame to start=" + std::to_string(startFrame) + "\r\n}\r\n";
  }
  // A script key of the description ("Script" or "Debrief Script") with its lines.
  static std::string Script(const char* key, int count, const std::string& lines)
  {
    return std::string(key) + "=CBriefingScript\r\n{\r\nScript=Array\r\n{\r\nArray Count=" + std::to_string(count) +
           "\r\n" + lines + "}\r\n}\r\n";
  }
  // "Mission 07/Landing": the description of mission number 7 with the keys.
  static void WriteMission(const std::string& keys)
  {
    WriteFile("Levels/Mission 07/Landing.MDS", "CMissionDescription\r\n{\r\nMission Name=Landing\r\n" + keys + "}\r\n");
    ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  }
  // The ffmpeg command's test pattern at 10 frames a second as "Movies/<name>".
  static void MakeMovie(const std::string& name, int frames)
  {
    if (!Run("command -v ffmpeg")) {
      GTEST_SKIP() << "the ffmpeg command is missing";
    }
    std::filesystem::create_directories("Movies");
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=" + std::to_string(frames / 10.0) +
        " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=" + std::to_string(frames / 10.0) +
        " -c:a pcm_s16le -c:v mpeg4 -q:v 8 -f avi 'Movies/" + name + "'";
    ASSERT_TRUE(Run(command)) << command;
    SetMovieBackEnd("ffmpeg");
    GetMovieList().Build();
  }
  // A voice-over of the line's name under "Levels", made by sox (".wav") or
  // by sox and oggenc (".ogg"), and the level sounds read again.
  static void MakeVoiceOver(const std::string& lineName, const std::string& extension, float seconds)
  {
    const std::string wav = "Levels/" + lineName + ".wav";
    const std::string make = "sox -n -r 22050 -c 1 -b 16 '" + wav + "' synth " + std::to_string(seconds) + " sine 500";
    ASSERT_TRUE(Run(make)) << make;
    if (extension == ".ogg") {
      const std::string encode = "oggenc -Q -o 'Levels/" + lineName + ".ogg' '" + wav + "' && rm '" + wav + "'";
      ASSERT_TRUE(Run(encode)) << encode;
    }
    GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg");
  }

  // A game whose live state's current mission is the one written.
  static std::unique_ptr<COrvane> MakeGame()
  {
    auto game = std::make_unique<COrvane>();
    game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    return game;
  }

  // A host and a client joined by the loopback session, both on the mission
  // written; the host counts the client's session slot in use, as a network
  // session records the player who joined.
  static void MakeJoinedGames(std::unique_ptr<COrvane>& host, std::unique_ptr<COrvane>& client)
  {
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(host, client));
    host->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    client->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    host->GetNetSession()->MarkSlotInUse(1, true);
  }

  // The screen made and run as the game's own.
  template <class TScreen> static std::unique_ptr<TScreen> Open(COrvane& game)
  {
    std::unique_ptr<TScreen> screen;
    game.RunAsCurrentGame([&] { screen = std::make_unique<TScreen>(nullptr); });
    return screen;
  }
  template <class TScreen> static void Step(COrvane& game, TScreen& screen, int frames = 1)
  {
    for (int i = 0; i < frames; ++i) {
      game.RunAsCurrentGame([&] { screen.Update(kFrameStep); });
    }
  }

  // Frames of two joined games, each running its own screen: the client's
  // update and rendering, then the host's.
  template <class TScreen>
  static void StepJoined(COrvane& host, TScreen& hostScreen, COrvane& client, TScreen& clientScreen, int frames)
  {
    for (int i = 0; i < frames; ++i) {
      Step(client, clientScreen);
      client.Render();
      Step(host, hostScreen);
      host.Render();
    }
  }

  std::string m_savedSettings;
};
