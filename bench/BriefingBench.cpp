// One frame of the briefing screen (its update and its drawing at 640x480:
// the background, the movie, the typed-out line beside the speaker's
// portrait, the buttons and the texts) beside the movie back end decoding
// and drawing the same movie frames alone. The movie runs at 60,000 frames a
// second, faster than either side decodes, so that a frame falls due at every
// update on both sides and each iteration decodes one; it loops.
// The scene is made in a temporary folder when the program starts: the movie
// by the ffmpeg command, the screen's pictures by tools/make_mission_screens.py.
// Measured (one core of a loaded machine, medians of 3): 70-76 us against
// 48-53 us for the movie alone, 1.41-1.45x (1.59x before long flat
// stretches were joined into one fill); goal under 1.25x: missed. Where the
// screen's time goes: the full-screen background, a gradient whose rows
// are each one colour, is about 13 us of it (it was 16.5 us with a fill per
// stored run); the same 600 KB as plain rows copied with memcpy take 17 us
// and a single memset 5 us, so redrawing the whole picture every frame
// cannot fit in the goal. What is left is not redrawing what did not change
// (only the movie, the typed line and the portrait change each frame).

#include <benchmark/benchmark.h>

#include "core/ApplicationMovies.h"
#include "core/FileHandle.h"
#include "frontend/BriefingMovieWindow.h"
#include "frontend/BriefingScreen.h"
#include "game/Orvane.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "rules/DialogScript.h"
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
  COrvane game;
  game.GetOrvaneSaveData().SetCurrentMission(0);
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
    Scene().GetTarget().DrawFrame(&movie, 0, 0, nullptr);
    benchmark::DoNotOptimize(Scene().GetTarget().GetPixelData());
  }
}
BENCHMARK(BM_MovieFrameAlone);
} // namespace
