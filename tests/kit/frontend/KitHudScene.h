#pragma once
// The in-game bars on a 640 x 480 screen of 16 bits, in a test's fresh
// folder: a team bar of four members down the left edge, an inventory bar of
// six groups and an open info bar whose minimap holds 1,000 points and 50
// markers along the bottom. Their pictures are sprites as the interface
// table keeps them (packed runs with translucent runs, from random pixels
// of every alpha band), so every blending rule is drawn.

#include "kit/frontend/KitRecordingCommands.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"

#include "core/FileHandle.h"
#include "frontend/hooks/MinimapGame.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/MinimapWindow.h"
#include "frontend/hud/TeamBar.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "items/InventoryDefinitionTables.h"
#include "missions/CharacterIconTable.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The host's minimap: points and markers spread by a fixed seed over a
// 4000 x 3000 map seen through 640 x 480 pixels.
class CKitHudMinimapGame : public CMinimapGame
{
public:
  static constexpr int kPoints = 1000;
  static constexpr int kMarkers = 50;

  CKitHudMinimapGame()
  {
    // The fixed seed repeats the same bytes on every run of a build. The distribution's mapping is
    // left to the standard library, so another library may give other positions.
    std::mt19937 random(52);
    std::uniform_int_distribution<int> byte(0, 255);
    // Each point takes three bytes, two random ones and then a value cycling through 0, 1 and 2,
    // so the list ends up 3,000 bytes long. Point 4, for instance, ends in 4 % 3 = 1.
    for (int i = 0; i < kPoints; ++i) {
      points.push_back(static_cast<std::uint8_t>(byte(random)));
      points.push_back(static_cast<std::uint8_t>(byte(random)));
      points.push_back(static_cast<std::uint8_t>(i % 3));
    }
    // Markers take two bytes each, which makes 100 bytes for the 50. They are drawn after the
    // points from the same generator, so changing kPoints moves the markers too.
    for (int i = 0; i < kMarkers * 2; ++i) {
      markers.push_back(static_cast<std::uint8_t>(byte(random)));
    }
    SetMinimapGame(this);
  }
  ~CKitHudMinimapGame() override { SetMinimapGame(nullptr); }
  CKitHudMinimapGame(const CKitHudMinimapGame&) = delete;
  CKitHudMinimapGame& operator=(const CKitHudMinimapGame&) = delete;

  CFrame* GetCurrentMinimapImage() override { return nullptr; }
  const std::vector<std::uint8_t>& GetMinimapPoints() const override { return points; }
  const std::vector<std::uint8_t>& GetMinimapMarkers() const override { return markers; }
  // Reports the same view on every call. It spans 16 percent of the map both ways: 640 of 4000 and
  // 480 of 3000.
  bool GetActiveMapView(SMinimapMapView& out) const override
  {
    out = SMinimapMapView{4000, 3000, SIntPair{1200, 900}, 640, 480};
    return true;
  }
  void SendCenterView(float /*x*/, float /*y*/) override {}

  std::vector<std::uint8_t> points;
  std::vector<std::uint8_t> markers;
};

class CKitHudScene
{
public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kTeamMembers = 4;
  static constexpr int kInventoryGroups = 6;

  // The members are already constructed when this body runs, so the 16-bit depth, the game state
  // and the minimap host are in place before the first picture is made.
  CKitHudScene()
  {
    CWindowResources::SetLoadedByFirstWindow(false);
    SavePictures();
    SaveFonts();
    SetLayout();
    const std::vector<SInventoryBarItem> items = LoadSixGroups();
    // The property is looked up by name in the save data's class info, and the loop uses the
    // result without a null check, so the name must match the declared one.
    auto* team =
        static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Current Team Member"));
    // Each member gets a roster entry, an element in the array holding its own number, and a
    // client info. The info must be created before ShowDamage is called on it. The amounts are
    // 0.25, 0.5, 0.75 and 1.0, so the four members differ.
    for (std::uint32_t member = 0; member < kTeamMembers; ++member) {
      AppendKitRosterMember(m_game.state);
      *static_cast<std::uint32_t*>(team->AppendElement(PropertyTarget(&m_game.state))) = member;
      m_game.state.GetTeam().CreateClientTeamInfo(static_cast<int>(member));
      GetClientTeamInfo(static_cast<int>(member))->ShowDamage(0.25f * static_cast<float>(member + 1), false);
    }
    screen.Create(kWidth, kHeight, 16);
    root = std::make_unique<CJScreenWindow>(&screen, &m_font);
    auto* teamBar = new CTeamBar(nullptr);
    root->AddChild(teamBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    auto* inventoryBar = new CInventoryBar(nullptr);
    root->AddChild(inventoryBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    // Selects the third item, "Item 2" of type "Tool", so the bar has both selected and unselected
    // groups to draw.
    inventoryBar->SelectItems(items, items[2].definition);
    auto* infoBar = new CInfoBarWindow(nullptr);
    root->AddChild(infoBar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    // This leaves 240 x 150 pixels, the size of the "Info Bar/Background" sprite. The minimap's
    // rectangle below likewise measures 200 x 130, the size of its own background.
    infoBar->SetRect(CRect(400, 330, kWidth, kHeight));
    infoBar->GetMinimap()->SetRect(CRect(20, 10, 220, 140));
    bars = {teamBar, inventoryBar, infoBar};
  }
  ~CKitHudScene()
  {
    // The windows must go first. The root holds pointers to m_font and the screen, and m_font,
    // declared last, would otherwise be destroyed before the root. The team infos and tables are
    // emptied only once no bar is left to use them.
    root.reset();
    DeleteClientTeamInfos();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetCharacterIconTable().SetEntries(nullptr, 0);
    GetFontTable().SetEntries(nullptr, 0);
  }
  CKitHudScene(const CKitHudScene&) = delete;
  CKitHudScene& operator=(const CKitHudScene&) = delete;

  CFrame screen;
  std::unique_ptr<CJScreenWindow> root;
  // The team, inventory and info bars, in the order they were added. The scene deletes none of
  // them itself, and the pointers are not to be used after the root is reset.
  std::vector<CJWindow*> bars;

private:
  static void SaveSprite(const std::string& cachePath, int width, int height, std::uint32_t seed)
  {
    CFrame picture;
    GraphicsTest::MakePackedSprite16(picture, width, height, seed);
    picture.SaveFrameFile(cachePath.c_str(), kOpenMakeFolders);
  }

  static void SavePictures()
  {
    const struct {
      const char* entry;
      int width;
      int height;
    } pictures[] = {
        {"Info Bar/Background", 240, 150},
        {"Info Bar/Minimap Background", 200, 130},
        {"Info Bar/Open Button Default", 16, 16},
        {"Info Bar/Open Button Press", 16, 16},
        {"Inventory/Background", 240, 60},
        {"Inventory/Item Frame", 36, 36},
        {"Inventory/Selected Icon Background", 32, 32},
        {"Team Bar/Background", 70, 320},
        {"Team Bar/Health Bar Background", 6, 60},
        {"Team Bar/Health Bar Foreground", 6, 60},
        {"Team Bar/Member Background", 70, 70},
    };
    // Entry 0 is a placeholder with no file behind it, so the pictures start at index 1.
    std::vector<const char*> names{"!None"};
    std::uint32_t seed = 60;
    for (const auto& picture : pictures) {
      // The file name is the table entry between "Cache/" and ".frm16". The seed rises by one per
      // picture, from 60 to 70, so sprites of equal size still get different pixels.
      SaveSprite("Cache/" + std::string(picture.entry) + ".frm16", picture.width, picture.height, seed++);
      names.push_back(picture.entry);
    }
    GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
    SaveSprite("Cache/Character/Character Icons/Head.frm16", 24, 24, 200);
    const char* heads[] = {"Head"};
    GetCharacterIconTable().SetEntries(heads, 1);
    SaveSprite("Cache/Inventory/Icon Frames/Icon.frm16", 28, 28, 150);
    const char* icons[] = {"Icon"};
    GetInventoryIconTable().SetEntries(icons, 1);
  }

  static void SaveFonts()
  {
    CPatternFont font;
    const char* fonts[] = {"Orvane Small", "Small Blue"};
    for (const char* name : fonts) {
      WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str());
    }
    GetFontTable().SetEntries(fonts, 2);
  }

  static void SetLayout()
  {
    // The inventory position and its 240 x 60 background reach to x 340 and y 470, which stays on
    // the screen and clear of the info bar starting at x 400.
    const char* values[][2] = {{"Team Pos", "0,0"},
                               {"Team Icon Pos", "5,5"},
                               {"Team Icon Spacing", "78"},
                               {"Team Icon Offset", "12,12"},
                               {"Team Health Offset", "55,-10"},
                               {"Inventory Pos", "100,410"},
                               {"Inventory Icon Size", "32,32"},
                               {"Inventory Icon Spacing", "4"},
                               {"Inventory Bar Offset", "4,6"}};
    for (const auto& value : values) {
      GetFallbackHudLayout().SetPropertyFromText(value[0], value[1], nullptr);
    }
  }

  // Six kinds of item, one inventory type each, all with the one icon.
  static std::vector<SInventoryBarItem> LoadSixGroups()
  {
    std::vector<const char*> types{"None"};
    const char* typeNames[kInventoryGroups] = {"Primary", "Secondary", "Tool", "Medical", "Charge", "Scanner"};
    for (const char* type : typeNames) {
      types.push_back(type);
    }
    // The types are named before the definitions are loaded, since each definition refers to its
    // type by name. "None" takes index 0, so "Primary" is 1 and "Scanner" 6.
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
      // The first value runs from 3 to 8, so it differs from the loop index. The definitions can
      // be found by name only after the load above.
      items.push_back({3 + i, GetInventoryDefinitionTable().Find(("Item " + std::to_string(i)).c_str())});
    }
    return items;
  }

  CScreenDepthScope m_depth{16};
  CKitLiveStateGame m_game;
  CKitRecordingCommands m_commands;
  CKitHudMinimapGame m_minimap;
  CPatternFont m_font;
};
