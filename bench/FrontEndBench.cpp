// The front end's full-screen drawing. One main-menu frame (its update, the
// black bars, the six buttons and the version text at 640x480 RGB565) beside
// the same pictures composited with SDL_BlitSurface, the buttons with alpha
// modulation as a cross-fade draws them (goal: at most 1.5x). A 320x240
// loading picture stretched over a 640x480 screen by the scaling blitter
// beside SDL_SoftStretch on RGB565 surfaces (goal: at most 1.5x); both
// stretch to the same pixels (checked once before timing). The SDL side of
// the menu frame only approximates it (its own alphas, a blank version text),
// so that pair is not one of equal work.
// The scene is made in a temporary folder when the program starts: the
// pictures by tools/make_front_end.py, the fonts copied from data/.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/GameApplication.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/windows/InterfaceWindows.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JWindow.h"
#include "ui/WindowResources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace
{
constexpr int kFrontEndWidth = 640;
constexpr int kFrontEndHeight = 480;
constexpr float kFrontEndStep = 1.0f / 30.0f;

// The screen entries of a reset custom rules, so that the main menu finds
// its definition; nothing is paused or recorded.
class CBenchMenuEntries : public CInterfaceWindows
{
public:
  CBenchMenuEntries()
  {
    rules.ResetProperties();
    SetInterfaceWindows(this);
  }
  ~CBenchMenuEntries() override { SetInterfaceWindows(nullptr); }
  CBenchMenuEntries(const CBenchMenuEntries&) = delete;
  CBenchMenuEntries& operator=(const CBenchMenuEntries&) = delete;
  void AddInterfaceWindow(CJWindow*, int) override {}
  void RemoveInterfaceWindow(CJWindow*, int) override {}
  CFont* GetInterfaceFont(int) override { return nullptr; }
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return rules.FindMenuEntry(menuId); }
  void Pause() override {}
  void Resume() override {}

  COrvaneCustomRules rules;
};

class CFrontEndScene
{
public:
  CFrontEndScene()
  {
    namespace fs = std::filesystem;
    m_folder = fs::temp_directory_path() / "tavrel-front-end-bench";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_previous = fs::current_path();
    fs::current_path(m_folder);
    const std::string pictures =
        std::string("python3 '") + TAVREL_SOURCE_DIR + "/tools/make_front_end.py' . >/dev/null";
    if (std::system(pictures.c_str()) != 0) {
      return;
    }
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts", fs::copy_options::recursive);
    // Pictures load converted for a 16-bit screen, as in the game.
    m_application = std::make_unique<CGameApplication>(1.0f / 90, 1.0f / 30, 1.0f / 6);
    m_application->SetScreenBitDepth(16);
    const char* fonts[] = {"Courier", "Orvane Small", "Small Blue", "Zerava Vadodedad"};
    GetFontTable().SetEntries(fonts, static_cast<int>(std::size(fonts)));
    // The six buttons share their default and press pictures.
    const char* names[] = {"Main Menu/Main Button Default", "Main Menu/Main Button Press"};
    GetInterfaceFrameTable().SetFolder("Interface/Frames");
    GetInterfaceFrameTable().SetEntries(names, static_cast<int>(std::size(names)));
    // The layouts name their fonts: the table lists them first.
    m_entries = std::make_unique<CBenchMenuEntries>();
    if (auto* definition = dynamic_cast<COrvaneMainMenu*>(m_entries->FindInterfaceEntry(0)->GetDefinition())) {
      definition->GetMenuPos() = {220, 150};
    }
    CWindowResources::SetLoadedByFirstWindow(false);
    m_target.Create(kFrontEndWidth, kFrontEndHeight, 16);
    m_ready = GetInterfaceFrameTable().GetFrame("Main Menu", "Main Button Default") != nullptr;
  }
  ~CFrontEndScene()
  {
    m_entries.reset();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetFolder("");
    GetFontTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  CFrontEndScene(const CFrontEndScene&) = delete;
  CFrontEndScene& operator=(const CFrontEndScene&) = delete;

  bool IsReady() const { return m_ready; }
  CFrame& GetTarget() { return m_target; }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  std::unique_ptr<CGameApplication> m_application;
  std::unique_ptr<CBenchMenuEntries> m_entries;
  CFrame m_target;
  bool m_ready = false;
};

CFrontEndScene& Scene()
{
  static CFrontEndScene scene;
  return scene;
}

// An RGB565 surface with the frame's pixels. Interface pictures load run-length
// compressed, so they are drawn into plain rows first.
SDL_Surface* SurfaceOf(CFrame& frame)
{
  CFrame plain;
  plain.Create(frame.GetWidth(), frame.GetHeight(), 16);
  plain.Clear();
  plain.DrawFrame(&frame, 0, 0, &DefaultBlitter());
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, plain.GetWidth(), plain.GetHeight(), 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < plain.GetHeight(); ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, plain.GetPixelAddress(0, y),
                2 * static_cast<std::size_t>(plain.GetWidth()));
  }
  return surface;
}

void BM_MainMenuFrame(benchmark::State& state)
{
  if (!Scene().IsReady()) {
    state.SkipWithError("the scene could not be made");
    return;
  }
  CFrame& target = Scene().GetTarget();
  // The screen stands in a root window, as the game opens it: the root lays
  // out and clips its children.
  CJScreenWindow root(&target, GetFontTable().FindFont("Orvane Small"));
  auto* opened = new CMainMenuScreen(&root, false);
  root.OpenTopWindow(opened, CJWindow::kPlaceAsSet);
  root.Update(kFrontEndStep);
  target.Clear();
  root.DrawWindows();
  // The first button's middle shows its picture.
  if (target.GetPixelIndex(320, 164) == 0) {
    state.SkipWithError("the buttons were not drawn");
    return;
  }
  for (auto _ : state) {
    root.Update(kFrontEndStep);
    root.DrawWindows();
    benchmark::DoNotOptimize(target.GetPixelData());
  }
}
BENCHMARK(BM_MainMenuFrame);

void BM_MainMenuFrameSdlBlit(benchmark::State& state)
{
  if (!Scene().IsReady()) {
    state.SkipWithError("the scene could not be made");
    return;
  }
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kFrontEndWidth, kFrontEndHeight, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* button = SurfaceOf(*GetInterfaceFrameTable().GetFrame("Main Menu", "Main Button Default"));
  SDL_SetSurfaceBlendMode(button, SDL_BLENDMODE_BLEND);
  // The version text as a picture of its size.
  CFrame text;
  text.Create(40, 10, 16);
  text.Clear();
  SDL_Surface* version = SurfaceOf(text);
  SDL_SetColorKey(version, SDL_TRUE, 0);
  const SDL_Rect bars[] = {{0, 0, 640, 30}, {0, 30, 127, 61}, {516, 30, 124, 61}, {0, 371, 640, 109}};
  for (auto _ : state) {
    for (const SDL_Rect& bar : bars) {
      SDL_FillRect(screen, &bar, 0);
    }
    for (int i = 0; i < CMainMenuScreen::ButtonCount; ++i) {
      SDL_SetSurfaceAlphaMod(button, static_cast<Uint8>(128 + i * 20));
      SDL_Rect place{220, 150 + i * 32, button->w, button->h};
      SDL_BlitSurface(button, nullptr, screen, &place);
    }
    SDL_Rect versionPlace{584, 454, version->w, version->h};
    SDL_BlitSurface(version, nullptr, screen, &versionPlace);
    benchmark::DoNotOptimize(screen->pixels);
  }
  SDL_FreeSurface(version);
  SDL_FreeSurface(button);
  SDL_FreeSurface(screen);
}
BENCHMARK(BM_MainMenuFrameSdlBlit);

void FillLoadingPicture(CFrame& picture)
{
  picture.Create(320, 240, 16);
  for (int y = 0; y < 240; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(picture.GetPixelAddress(0, y));
    for (int x = 0; x < 320; ++x) {
      row[x] = static_cast<std::uint16_t>((x * 2113 + y * 977) & 0xFFFF);
    }
  }
}

void StretchOurs(CFrame& picture, CFrame& screen)
{
  CRect source;
  picture.GetBounds(source);
  const CRect whole{0, 0, kFrontEndWidth, kFrontEndHeight};
  screen.Blit(&picture, source, whole, &NormalScaleBlitter());
}

// The scaling blitter and SDL_SoftStretch stretch the picture to the same
// pixels.
bool StretchesAgree()
{
  static const bool agree = [] {
    CFrame picture;
    FillLoadingPicture(picture);
    CFrame ours;
    ours.Create(kFrontEndWidth, kFrontEndHeight, 16);
    StretchOurs(picture, ours);
    SDL_Surface* source = SurfaceOf(picture);
    SDL_Surface* theirs =
        SDL_CreateRGBSurfaceWithFormat(0, kFrontEndWidth, kFrontEndHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_SoftStretch(source, nullptr, theirs, nullptr);
    bool same = true;
    for (int y = 0; same && y < kFrontEndHeight; ++y) {
      same =
          std::memcmp(ours.GetPixelAddress(0, y), static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch,
                      2 * static_cast<std::size_t>(kFrontEndWidth)) == 0;
    }
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(source);
    return same;
  }();
  return agree;
}

void BM_LoadingPictureStretch(benchmark::State& state)
{
  if (!StretchesAgree()) {
    state.SkipWithError("the scaling blitter and SDL_SoftStretch stretch to different pixels");
    return;
  }
  CFrame picture;
  FillLoadingPicture(picture);
  CFrame screen;
  screen.Create(kFrontEndWidth, kFrontEndHeight, 16);
  for (auto _ : state) {
    StretchOurs(picture, screen);
    benchmark::DoNotOptimize(screen.GetPixelData());
  }
}
BENCHMARK(BM_LoadingPictureStretch);

void BM_LoadingPictureSdlSoftStretch(benchmark::State& state)
{
  if (!StretchesAgree()) {
    state.SkipWithError("the scaling blitter and SDL_SoftStretch stretch to different pixels");
    return;
  }
  CFrame picture;
  FillLoadingPicture(picture);
  SDL_Surface* source = SurfaceOf(picture);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kFrontEndWidth, kFrontEndHeight, 16, SDL_PIXELFORMAT_RGB565);
  for (auto _ : state) {
    SDL_SoftStretch(source, nullptr, screen, nullptr);
    benchmark::DoNotOptimize(screen->pixels);
  }
  SDL_FreeSurface(screen);
  SDL_FreeSurface(source);
}
BENCHMARK(BM_LoadingPictureSdlSoftStretch);
} // namespace
