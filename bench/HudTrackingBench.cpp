// The in-game interface's bars over a moving map: a team bar of four
// members, an inventory bar of six groups and an open info bar whose
// minimap holds 1,000 points and 50 markers, none of them changing between
// frames, drawn with their dirty-rect tracking (record, compare, replay
// inside the game view) beside the same windows drawn plainly every frame
// (goal: at most 0.5x). The map's view either lies beside the bars (they
// are skipped while unchanged) or under the whole screen (each is replayed
// from its recording every frame).
// Measured (one quiet core, medians of 3): view beside the bars 0.39x to
// 0.46x; view under the bars 1.37x to 1.46x. Under the view every bar is
// recorded (its drawing logic without pixels), compared and replayed (every
// pixel blit again), so it costs the plain drawing plus the recording: the
// goal holds only where the bars lie clear of the map's view.

#include "BenchFolder.h"

#include "kit/frontend/KitInventoryItems.h"
#include "kit/frontend/KitRecordingCommands.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"

#include "core/FileHandle.h"
#include "frontend/ClientTeamInfo.h"
#include "frontend/HudLayout.h"
#include "frontend/InfoBarWindow.h"
#include "frontend/InventoryBar.h"
#include "frontend/MinimapGame.h"
#include "frontend/MinimapWindow.h"
#include "frontend/TeamBar.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Sequence.h"
#include "missions/CharacterIconTable.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTeamMembers = 4;
constexpr int kInventoryGroups = 6;
constexpr int kMinimapPoints = 1000;
constexpr int kMinimapMarkers = 50;
// The team bar down the left edge, the inventory and info bars along the bottom.
const CRect kInfoBarRect(400, 330, kScreenWidth, kScreenHeight);
// The minimap inside the info bar (its rectangle is the bar's).
const CRect kMinimapRect(20, 10, 220, 140);
// The map's view clear of the bars, and under all of them.
const CRect kViewBesideBars(80, 0, kScreenWidth, 330);
const CRect kViewUnderBars(0, 0, kScreenWidth, kScreenHeight);

// A picture with a shaded body and a transparent (black) border, as the
// interface's pictures have.
void SavePicture(const std::string& cachePath, int width, int height, std::uint8_t tint)
{
  CFrame picture;
  picture.Create(width, height, 16);
  picture.Clear();
  for (int y = 2; y < height - 2; ++y) {
    const CColor shade(tint, static_cast<std::uint8_t>(40 + 200 * y / height), 90, 255);
    picture.FillRect(CRect(2, y, width - 2, y + 1), &shade);
  }
  picture.SaveFrameFile(cachePath.c_str(), kOpenMakeFolders);
}

void SaveInterfacePictures()
{
  const struct {
    const char* entry;
    int width;
    int height;
  } pictures[] = {
      {"Team Bar/Background", 70, 320},
      {"Team Bar/Member Background", 70, 70},
      {"Team Bar/Health Bar Background", 6, 60},
      {"Team Bar/Health Bar Foreground", 6, 60},
      {"Inventory/Background", 240, 60},
      {"Inventory/Item Frame", 36, 36},
      {"Inventory/Selected Icon Background", 32, 32},
      {"Info Bar/Background", kInfoBarRect.right - kInfoBarRect.left, kInfoBarRect.bottom - kInfoBarRect.top},
      {"Info Bar/Minimap Background", kMinimapRect.right - kMinimapRect.left, kMinimapRect.bottom - kMinimapRect.top},
      {"Info Bar/Open Button Default", 16, 16},
      {"Info Bar/Open Button Press", 16, 16},
  };
  std::vector<const char*> names{"!None"};
  std::uint8_t tint = 60;
  for (const auto& picture : pictures) {
    SavePicture("Cache/" + std::string(picture.entry) + ".frm16", picture.width, picture.height, tint);
    names.push_back(picture.entry);
    tint = static_cast<std::uint8_t>(tint + 17);
  }
  GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
  SavePicture("Cache/Character/Character Icons/Head.frm16", 24, 24, 200);
  const char* heads[] = {"Head"};
  GetCharacterIconTable().SetEntries(heads, 1);
  SavePicture("Cache/Inventory/Icon Frames/Icon.frm16", 28, 28, 150);
  const char* icons[] = {"Icon"};
  GetInventoryIconTable().SetEntries(icons, 1);
}

// The fonts the bars look up, all one pattern font.
void SaveFonts()
{
  CPatternFont font;
  const char* fonts[] = {"Orvane Small", "Small Blue"};
  for (const char* name : fonts) {
    WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str());
  }
  GetFontTable().SetEntries(fonts, 2);
}

void SetLayout(const char* name, const char* value)
{
  GetFallbackHudLayout().SetPropertyFromText(name, value, nullptr);
}

void SetHudLayout()
{
  SetLayout("Team Pos", "0,0");
  SetLayout("Team Icon Pos", "5,5");
  SetLayout("Team Icon Spacing", "78");
  SetLayout("Team Icon Offset", "12,12");
  SetLayout("Team Health Offset", "55,-10");
  SetLayout("Inventory Pos", "100,410");
  SetLayout("Inventory Icon Size", "32,32");
  SetLayout("Inventory Icon Spacing", "4");
  SetLayout("Inventory Bar Offset", "4,6");
}

// Six kinds of item, one inventory type each, all with the one icon.
std::vector<SInventoryBarItem> LoadSixGroups()
{
  std::vector<const char*> types{"None"};
  const char* typeNames[kInventoryGroups] = {"Primary", "Secondary", "Tool", "Medical", "Charge", "Scanner"};
  for (const char* type : typeNames) {
    types.push_back(type);
  }
  GetInventoryTypeTable().SetEntries(types.data(), static_cast<int>(types.size()));
  WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
  for (int i = 0; i < kInventoryGroups; ++i) {
    WriteKitItemDefinition("Item " + std::to_string(i), "COrvaneInventoryItemDefinition",
                           std::string("\tInventory Type=") + typeNames[i] + "\r\n\tPrintable Item Name=Item " +
                               std::to_string(i) + "\r\n\tDisplay/Icon Image=Icon\r\n");
  }
  LoadInventoryDefinitions();
  std::vector<SInventoryBarItem> items;
  for (int i = 0; i < kInventoryGroups; ++i) {
    items.push_back({3 + i, GetInventoryDefinitionTable().Find(("Item " + std::to_string(i)).c_str())});
  }
  return items;
}

// The host's minimap: points and markers spread over the map by a fixed
// seed, a 4000 x 3000 map viewed through 640 x 480 pixels.
class CBenchMinimapGame : public CMinimapGame
{
public:
  CBenchMinimapGame()
  {
    std::mt19937 random(52);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < kMinimapPoints; ++i) {
      points.push_back(static_cast<std::uint8_t>(byte(random)));
      points.push_back(static_cast<std::uint8_t>(byte(random)));
      points.push_back(static_cast<std::uint8_t>(i % 3));
    }
    for (int i = 0; i < kMinimapMarkers * 2; ++i) {
      markers.push_back(static_cast<std::uint8_t>(byte(random)));
    }
    SetMinimapGame(this);
  }
  ~CBenchMinimapGame() override { SetMinimapGame(nullptr); }
  CBenchMinimapGame(const CBenchMinimapGame&) = delete;
  CBenchMinimapGame& operator=(const CBenchMinimapGame&) = delete;

  CFrame* GetCurrentMinimapImage() override { return nullptr; }
  const std::vector<std::uint8_t>& GetMinimapPoints() const override { return points; }
  const std::vector<std::uint8_t>& GetMinimapMarkers() const override { return markers; }
  bool GetActiveMapView(SMinimapMapView& out) const override
  {
    out = SMinimapMapView{4000, 3000, SIntPair{1200, 900}, kScreenWidth, kScreenHeight};
    return true;
  }
  void SendCenterView(float /*x*/, float /*y*/) override {}

  std::vector<std::uint8_t> points;
  std::vector<std::uint8_t> markers;
};

// The three bars on a 640 x 480 screen, all tracking their drawing or none.
struct SHudScene {
  explicit SHudScene(bool tracked, const CRect& gameView)
  {
    CWindowResources::SetLoadedByFirstWindow(false);
    SaveInterfacePictures();
    SaveFonts();
    SetHudLayout();
    const std::vector<SInventoryBarItem> items = LoadSixGroups();
    auto* team =
        static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Current Team Member"));
    for (std::uint32_t member = 0; member < kTeamMembers; ++member) {
      AppendKitRosterMember(game.state);
      *static_cast<std::uint32_t*>(team->AppendElement(PropertyTarget(&game.state))) = member;
      game.state.CreateClientTeamInfo(static_cast<int>(member));
      GetClientTeamInfo(static_cast<int>(member))->ShowDamage(0.25f * static_cast<float>(member + 1), false);
    }
    screen.Create(kScreenWidth, kScreenHeight, 16);
    root = std::make_unique<CJScreenWindow>(&screen, &font);
    GetToolkitState().gameViewRect = gameView;

    auto* teamBar = new CTeamBar(nullptr);
    root->AddChild(teamBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    auto* inventoryBar = new CInventoryBar(nullptr);
    root->AddChild(inventoryBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    inventoryBar->SelectItems(items, items[2].definition);
    auto* infoBar = new CInfoBarWindow(nullptr);
    root->AddChild(infoBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    infoBar->SetRect(kInfoBarRect);
    infoBar->GetMinimap()->SetRect(kMinimapRect);
    for (CJWindow* bar :
         {static_cast<CJWindow*>(teamBar), static_cast<CJWindow*>(inventoryBar), static_cast<CJWindow*>(infoBar)}) {
      bar->EnableDirtyRectTracking(tracked);
      bars.push_back(bar);
    }
    root->Render(); // the first pass records every bar
  }
  ~SHudScene()
  {
    root.reset();
    DeleteClientTeamInfos();
    GetToolkitState().gameViewRect = CRect();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetCharacterIconTable().SetEntries(nullptr, 0);
    GetFontTable().SetEntries(nullptr, 0);
  }
  SHudScene(const SHudScene&) = delete;
  SHudScene& operator=(const SHudScene&) = delete;

  // Pixels of the bar's rectangle that differ from the cleared screen.
  int CountDrawnPixels(const CJWindow& bar)
  {
    const CRect rect = bar.GetClippedRect();
    int drawn = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        drawn += screen.GetPixelIndex(x, y) != 0 ? 1 : 0;
      }
    }
    return drawn;
  }

  CBenchFolder folder;
  CScreenDepthScope depth{16};
  CKitLiveStateGame game;
  CKitRecordingCommands commands;
  CBenchMinimapGame minimap;
  CPatternFont font;
  CFrame screen;
  std::unique_ptr<CJScreenWindow> root;
  std::vector<CJWindow*> bars;
};

void DrawHud(benchmark::State& state, bool tracked, const CRect& gameView)
{
  SHudScene scene(tracked, gameView);
  scene.screen.Clear();
  scene.root->Render();
  for (CJWindow* bar : scene.bars) {
    // The plain drawing shows every bar; a scene drawing nothing measures nothing.
    if (!tracked && scene.CountDrawnPixels(*bar) == 0) {
      state.SkipWithError("a bar drew nothing");
      return;
    }
  }
  for (auto _ : state) {
    scene.root->Render();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.bars.size()));
}

void BM_HudTrackedViewBesideBars(benchmark::State& state)
{
  DrawHud(state, true, kViewBesideBars);
}
BENCHMARK(BM_HudTrackedViewBesideBars);

void BM_HudTrackedViewUnderBars(benchmark::State& state)
{
  DrawHud(state, true, kViewUnderBars);
}
BENCHMARK(BM_HudTrackedViewUnderBars);

void BM_HudPlain(benchmark::State& state)
{
  DrawHud(state, false, kViewUnderBars);
}
BENCHMARK(BM_HudPlain);

} // namespace
