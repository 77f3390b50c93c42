// One frame of the briefing screen (its update and its drawing at 640x480:
// the background, the movie, the typed-out line beside the speaker's
// portrait, the buttons and the texts, laid out as the game's rules lay
// them out) beside the movie back end decoding and drawing the same movie
// frames alone. The movie runs at 60,000 frames a second, faster than either
// side decodes, so that a frame falls due at every update on both sides and
// each iteration decodes one; it loops. The screen draws into the same frame
// every iteration, as into the back buffer that holds the last frame's
// picture: it draws again only what changed (IncrementalRedraw.h), and its
// tests check that the picture equals the whole drawing frame by frame.
// The scene is made in a temporary folder when the program starts: the movie
// by the ffmpeg command, the screen's pictures by tools/make_mission_screens.py.
// Measured (core 4 of a machine at load 45-70, medians of 3): 69-70 us
// against 59-64 us for the movie alone, 1.09-1.19x; drawn whole every frame
// 149-161 us, 2.5x (the full-screen background, the text window's and the
// player list's faces and every text). Before, with every window at the
// layout's default corner over the movie and the movie not drawn at all (its
// blitter was missing): 84.2 us against 54.5 us, 1.54x.

#include <benchmark/benchmark.h>

#include "core/ApplicationMovies.h"
#include "core/FileHandle.h"
#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/panels/BriefingMovieWindow.h"
#include "frontend/screens/BriefingScreen.h"
#include "game/Orvane.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "rules/DialogScript.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "sound/MovieFrame.h"
#include "ui/MovieList.h"
#include "ui/WindowResources.h"
#include "world/LayerGameResources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
constexpr float kStep = 1.0f / 30.0f;
constexpr const char* kMovieFile = "Movies/Brief.bik";

void WriteText(const std::filesystem::path& path, const std::string& text)
{
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A game whose briefing is laid out as the game's rules ("data/Rules.txt")
// lay it out: the movie at the top right, the text window below it, the
// buttons along the bottom. The text pane sits where those rules place it
// on the screen, inside the text window.
class CLaidOutBriefingGame : public COrvane
{
public:
  CLaidOutBriefingGame()
  {
    m_rules.ResetProperties();
    auto& layout =
        *dynamic_cast<COrvaneBriefingMenu*>(m_rules.FindMenuEntry(CBriefingScreen::kMenuId)->GetDefinition());
    layout.GetExitButton().pos = SIntPair{20, 440};
    layout.GetReplayButton().pos = SIntPair{150, 440};
    layout.GetContinueButton().pos = SIntPair{380, 440};
    layout.GetEndBriefingButton().pos = SIntPair{500, 440};
    layout.GetMissionNamePos() = SIntPair{320, 12};
    layout.GetTextDisplayWindowPos() = SIntPair{20, 250};
    layout.GetTextDisplayWindowSize() = SIntPair{600, 150};
    layout.GetTextDisplayPos() = SIntPair{10, 8};
    layout.GetTextDisplaySize() = SIntPair{580, 134};
    layout.GetMovieDisplayPos() = SIntPair{330, 40};
    layout.GetHelpTextPos() = SIntPair{320, 410};
    layout.GetNetPlayerListPos() = SIntPair{20, 40};
    layout.GetNetPlayerListSize() = SIntPair{280, 180};
  }
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return m_rules.FindMenuEntry(menuId); }

private:
  COrvaneCustomRules m_rules;
};

class CBriefingScene
{
public:
  CBriefingScene()
  {
    namespace fs = std::filesystem;
    m_folder = fs::temp_directory_path() / "tavrel-briefing-bench";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder / "Movies");
    m_previous = fs::current_path();
    fs::current_path(m_folder);
    const std::string movie = "ffmpeg -v error -y -f lavfi -i testsrc=size=288x200:rate=60000:duration=0.05 "
                              "-c:v mpeg4 -q:v 4 -f mp4 '" +
                              std::string(kMovieFile) + "'";
    const std::string pictures =
        std::string("python3 '") + TAVREL_SOURCE_DIR + "/tools/make_mission_screens.py' . >/dev/null";
    if (std::system(movie.c_str()) != 0 || std::system(pictures.c_str()) != 0) {
      return;
    }
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts", fs::copy_options::recursive);
    // The speaker's portrait: a picture of the tool's under a portrait's name.
    fs::create_directories("Character/Character Portraits");
    fs::copy_file("Briefing/Continue Default.tga", "Character/Character Portraits/Captain.tga");
    const char* portraits[] = {"!None", "Captain"};
    GetCharacterPortraitTable().SetEntries(portraits, 2);
    const char* fonts[] = {"Courier", "Orvane Small", "Small Blue", "Zerava Vadodedad"};
    GetFontTable().SetEntries(fonts, static_cast<int>(std::size(fonts)));
    const char* names[] = {"Briefing/Background",       "Briefing/Portrait Background",  "Briefing/Exit Default",
                           "Briefing/Continue Default", "Briefing/End Briefing Default", "Briefing/Replay Default"};
    GetInterfaceFrameTable().SetEntries(names, static_cast<int>(std::size(names)));
    WriteText("Levels/Brief.VQX", ":One\r\nThe landing site lies beyond the ridge; the crew waits there for the "
                                  "signal, and the storm will not hold for long.\r\n\r\n");
    LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels");
    WriteText("Levels/Mission 07/Landing.MDS",
              "CMissionDescription\r\n{\r\nMission Name=Landing\r\nBriefing Movie=Brief.bik\r\nLoop movie=1\r\n"
              "Script=CBriefingScript\r\n{\r\nScript=Array\r\n{\r\nArray Count=1\r\n"
              "Array Item=CBriefingScriptLine\r\n{\r\nScript=Brief\r\nText=One\r\nWho is speaking=Captain\r\n}\r\n"
              "}\r\n}\r\n}\r\n");
    CMissionDescriptionTable::Build();
    SetMovieBackEnd("ffmpeg");
    GetMovieList().Build();
    m_target.Create(640, 480, 16);
    // The screens draw no window texture: the toolkit's own are not loaded.
    CWindowResources::SetLoadedByFirstWindow(false);
    m_ready = true;
  }
  ~CBriefingScene()
  {
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetCharacterPortraitTable().SetEntries(nullptr, 0);
    GetFontTable().SetEntries(nullptr, 0);
    GetMissionDescriptionTable().DeleteObjects();
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  CBriefingScene(const CBriefingScene&) = delete;
  CBriefingScene& operator=(const CBriefingScene&) = delete;

  bool IsReady() const { return m_ready; }
  CFrame& GetTarget() { return m_target; }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  CFrame m_target;
  bool m_ready = false;
};

CBriefingScene& Scene()
{
  static CBriefingScene scene;
  return scene;
}

void BM_BriefingFrame(benchmark::State& state)
{
  if (!Scene().IsReady()) {
    state.SkipWithError("the scene could not be made (ffmpeg, python3)");
    return;
  }
  CLaidOutBriefingGame game;
  game.GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  std::unique_ptr<CBriefingScreen> screen;
  game.RunAsCurrentGame([&] { screen = std::make_unique<CBriefingScreen>(nullptr); });
  // Past the movie's start delay.
  for (int i = 0; i < 40; ++i) {
    game.RunAsCurrentGame([&] { screen->Update(kStep); });
  }
  if (screen->GetMovieWindow()->GetMovieFrame() == nullptr) {
    state.SkipWithError("the movie does not open");
    return;
  }
  for (auto _ : state) {
    game.RunAsCurrentGame([&] { screen->Update(kStep); });
    screen->Draw(&Scene().GetTarget());
    benchmark::DoNotOptimize(Scene().GetTarget().GetPixelData());
  }
}
BENCHMARK(BM_BriefingFrame);

// The movie alone: the frame decoded as it falls due and drawn.
void BM_MovieFrameAlone(benchmark::State& state)
{
  if (!Scene().IsReady()) {
    state.SkipWithError("the scene could not be made (ffmpeg, python3)");
    return;
  }
  CMovieFrame movie;
  movie.SetLooping(true);
  if (!movie.Open(kMovieFile)) {
    state.SkipWithError("the movie does not open");
    return;
  }
  for (auto _ : state) {
    movie.Update();
    Scene().GetTarget().DrawFrame(&movie, 0, 0, &DefaultBlitter());
    benchmark::DoNotOptimize(Scene().GetTarget().GetPixelData());
  }
}
BENCHMARK(BM_MovieFrameAlone);
} // namespace
