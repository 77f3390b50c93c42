// The game's start-up preload over a copy of the project's data: the cursor
// table, what loads at once and what waits for its first use, the two
// pre-load settings, and the fatal ends when something every game needs is
// missing.

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/ObjectFileTable.h"
#include "core/PathResolver.h"
#include "core/RefString.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "game/Orvane.h"
#include "game/interface/GameCursorTable.h"
#include "game/saves/ResolveDefinitionPath.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/PaletteValue.h"
#include "graphics/Rect.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/DefinitionLists.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/GroundTextureTable.h"
#include "kit/core/LineEndStyles.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/game/GameDataCopy.h"
#include "missions/MinimapFrameTable.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneRules.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"
#include "net/NetSession.h"
#include "rules/CharacterLists.h"
#include "rules/DialogScript.h"
#include "rules/Rules.h"
#include "rules/SurfaceType.h"
#include "sound/MusicPlayer.h"
#include "ui/CursorTable.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The copy's rules without their banter: its screenplays name members of the
// project's roster, which a test that writes a roster of its own lacks.
void RemoveBanterFromRules()
{
  std::ifstream in("Data/Rules.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t start = text.find("\tBanter=");
  const size_t close = start == std::string::npos ? start : text.find("\r\n\t}\r\n", start);
  if (close == std::string::npos) {
    return;
  }
  std::ofstream("Data/Rules.txt", std::ios::binary) << text.substr(0, start) << text.substr(close + 6);
}

// The preload's own results are checked before the main menu that its last
// step opens ends the session the preload made and plays the menu's music:
// the menu is counted here, not opened.
class CMenuCountingGame : public COrvane
{
public:
  CMenuCountingGame() : COrvane(nullptr) {}
  void ShowMainMenu() override { ++mainMenusShown; }
  int mainMenusShown = 0;
};

class LayerGamePreload : public testing::Test
{
protected:
  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>("tavrel-preload-");
    // A second model, and an animated texture, so that something waits for its first use.
    fs::copy("Data/Models/Marker", "Data/Models/Zed", fs::copy_options::recursive);
    fs::create_directories("Data/Animated Textures");
    fs::copy("Data/Sequences/-Pulse", "Data/Animated Textures/-Glow", fs::copy_options::recursive);
  }

  void TearDown() override { m_data.reset(); }

  static void WriteOptions(const char* lines) { std::ofstream("Tavrel.CFG") << "[Options]\n" << lines; }

  // The output of a command run in the test's folder.
  static std::string Capture(const std::string& command)
  {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t got;
      while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, got);
      }
      pclose(pipe);
    }
    return output;
  }

  // The names of the loaded entries, so a failed count says what loaded.
  static std::string LoadedNames(const CIndexedResourceTable& table)
  {
    std::string names;
    for (int i = 0; i < table.GetEntryCount(); ++i) {
      if (table.IsItemLoaded(i)) {
        names += std::string(" \"") + table.GetEntryRecord(i).name + "\"";
      }
    }
    return names;
  }

  static int LoadedEntries(const CIndexedResourceTable& table)
  {
    int loaded = 0;
    for (int i = 0; i < table.GetEntryCount(); ++i) {
      loaded += table.IsItemLoaded(i) ? 1 : 0;
    }
    return loaded;
  }

  std::unique_ptr<CGameDataCopy> m_data;
};

TEST_F(LayerGamePreload, FillsTheCursorTableInItsOrder)
{
  CMenuCountingGame game;
  game.Preload(nullptr);
  const int expectedSlots[kLayerGameCursorCount] = {0, 1, 6, 5, 8, 7, 10, 9, 2, 3, 4, 11, 13, 12, 14, 16, 18, 20, 22};
  for (int i = 0; i < kLayerGameCursorCount; ++i) {
    SCOPED_TRACE(GetLayerGameCursorName(i));
    EXPECT_EQ(GetLayerGameCursorSlot(i), expectedSlots[i]);
    EXPECT_EQ(GetToolkitCursor(expectedSlots[i]), &GetLayerGameCursor(i));
    EXPECT_EQ(GetLayerGameCursor(i).GetFrameCount(), 1u) << "drawn by tools/make_interface.py";
  }
  for (int unset : {15, 17, 19, 21}) {
    EXPECT_EQ(GetToolkitCursor(unset), nullptr) << unset;
  }
  EXPECT_STREQ(GetLayerGameCursorName(0), "Pointer");
  EXPECT_EQ(GetMouseState().GetCursor(), &GetLayerGameCursor(0));
}

// The roster is cloned into the live game state, the selectable category's
// bit is taken, and the footstep answers come from the rules and surfaces.
TEST_F(LayerGamePreload, TheRosterFootstepFactorsAndSelectableCategoryAreReady)
{
  fs::remove_all("Data/Character/Starting Roster");
  fs::create_directories("Data/Character/Starting Roster");
  std::ofstream("Data/Character/Starting Roster/Bravo.txt") << "CTeamMemberInfo\r\n{\r\n\tFirst Name=Bea\r\n}\r\n";
  std::ofstream("Data/Character/Starting Roster/Alpha.txt") << "CTeamMemberInfo\r\n{\r\n\tFirst Name=Al\r\n}\r\n";
  RemoveBanterFromRules();
  std::ofstream("Data/Surface Types/Carpet.STY") << "COrvaneSurfaceType\r\n{\r\n\tMax Distance=40\r\n}\r\n";
  CMenuCountingGame game;
  game.Preload(nullptr);

  COrvaneSaveData& saveData = game.GetOrvaneSaveData();
  ASSERT_EQ(saveData.GetTeam().GetRosterCount(), 2);
  EXPECT_STREQ(saveData.GetTeam().GetRosterMember(0)->GetFirstName(), "Al");
  EXPECT_STREQ(saveData.GetTeam().GetRosterMember(1)->GetFirstName(), "Bea");
  // "Dead Bodies", "Enemy", "Immune to Psyche Displacement", "Is Selectable
  // As Team Member", "Obstacle Pit", "Obstacle Water", "Player", "Team
  // Member": the bits are the sorted indices.
  EXPECT_EQ(game.GetDeadBodiesCategoryMask(), 1u << 0);
  EXPECT_EQ(game.GetImmuneToPsycheDisplacementCategoryMask(), 1u << 2);
  EXPECT_EQ(game.GetSelectableCategoryMask(), 1u << 3);
  EXPECT_EQ(game.GetTeamMemberCategoryMask(), 1u << 7);
  const float factors[] = {0.5f, 1.0f, 2.0f, 2.0f, 0.0f};
  for (int state = 0; state < 5; ++state) {
    EXPECT_EQ(game.GetMoveNoiseModifier(state), factors[state]) << state;
  }
  const int carpet = GetSurfaceTypeTable().Find("Carpet");
  ASSERT_GE(carpet, 0);
  EXPECT_EQ(game.GetSurfaceMaxDistance(carpet), 40.0f);
  EXPECT_EQ(game.GetSurfaceMaxDistance(GetSurfaceTypeTable().Find("Generic")), 100.0f);
}

class LayerGamePreloadLineEnds : public LayerGamePreload, public testing::WithParamInterface<SLineEndStyle>
{
};

// Rules, definitions and surface types that an editor saved with
// other line ends start the same game.
TEST_P(LayerGamePreloadLineEnds, ReadsTheRulesAndDefinitions)
{
  for (const auto& entry : fs::recursive_directory_iterator("Data")) {
    const fs::path extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".txt" || extension == ".STY")) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      in.close();
      std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << WithLineEnds(text, GetParam());
    }
  }
  std::ofstream("Data/Surface Types/Carpet.STY", std::ios::binary)
      << WithLineEnds("COrvaneSurfaceType\r\n{\r\n\tMax Distance=40\r\n}\r\n", GetParam());
  CMenuCountingGame game;
  game.Preload(nullptr);

  const CRules* rules = game.GetRules();
  ASSERT_NE(rules, nullptr);
  EXPECT_STREQ(rules->GetFirstMapName(), "Test");
  EXPECT_STREQ(rules->GetFirstMapSpawnPoint(), "Start 1");
  EXPECT_EQ(rules->GetCameraBoundWidth(), 142.0f);
  EXPECT_EQ(rules->GetCameraBoundHeight(), 106.0f);
  EXPECT_EQ(game.GetPlayerCategoryMask(), 1u << 6);
  EXPECT_EQ(game.GetEnemyCategoryMask(), 1u << 1);
  EXPECT_EQ(game.GetSurfaceMaxDistance(GetSurfaceTypeTable().Find("Carpet")), 40.0f);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LayerGamePreloadLineEnds, testing::ValuesIn(AllLineEndStyles()),
                         [](const testing::TestParamInfo<SLineEndStyle>& info) {
                           return "Style" + std::to_string(info.index);
                         });

TEST_F(LayerGamePreload, WithoutThePreloadSettingsOnlySurfaceTypesAndModelZeroLoad)
{
  CMenuCountingGame game;
  game.Preload(nullptr);

  EXPECT_EQ(GetSurfaceTypeTable().GetEntryCount(), 3);
  EXPECT_EQ(LoadedEntries(GetSurfaceTypeTable()), 3);
  ASSERT_GE(GetModelTable().GetEntryCount(), 2);
  EXPECT_TRUE(GetModelTable().IsItemLoaded(0));
  // Model 0, and the model the remote mine's place action creates: item
  // definitions are read at every start and load the models they name.
  EXPECT_EQ(LoadedNames(GetModelTable()), " \"!Unknown Model\" \"Remote Mine\"");
  struct SWaiting {
    const char* title;
    const CIndexedResourceTable& table;
    int entries;
    int loaded;
  };
  const SWaiting waiting[] = {
      // The pause indicator is the one the game's preload takes at once;
      // four of the eleven are the quellor room's, one the standing figure
      // of the roster's body model, one the team bar's static overlay, one
      // the stun's shimmer.
      {"sequences", GetSequenceTable(), 12, 1},
      {"animated textures", GetAnimatedTextureTable(), 1, 0},
      {"ground textures", GetGroundTextureTable(), 4, 0},
      // Model 0 names its description script: its first use; the rules'
      // first-hit help names a line of the missions' texts, read with them.
      {"dialog scripts", GetDialogScriptTable(), 3, 2},
      {"water-warp effects", GetWaterWarpEffectTable(), 1, 0},
  };
  for (const SWaiting& w : waiting) {
    SCOPED_TRACE(w.title);
    EXPECT_EQ(w.table.GetEntryCount(), w.entries);
    EXPECT_EQ(LoadedEntries(w.table), w.loaded);
  }
  EXPECT_TRUE(GetDialogScriptTable().IsItemLoaded(GetDialogScriptTable().Find("Dialog Script")));

  ASSERT_NE(game.GetRules(), nullptr);
  EXPECT_STREQ(game.GetRules()->GetFirstMapName(), "Test");
  // The project's categories, sorted: "Player" is the seventh.
  EXPECT_EQ(game.GetPlayerCategoryMask(), 1u << 6);
  EXPECT_EQ(game.GetEnemyCategoryMask(), 1u << 1);
  CFontTable& fonts = GetFontTable();
  EXPECT_EQ(game.GetDebugFont(), fonts.GetFont(fonts.Find("Courier")));
  // The game draws its menus itself; the layer game's own loader still reads
  // the picture.
  EXPECT_EQ(game.GetMenuBackground(), nullptr);
  const std::unique_ptr<CFrame> background = game.CLayerGame::LoadMenuBackground();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetWidth(), 640);
  EXPECT_EQ(background->GetHeight(), 480);
}

// Remembers the fonts the preload hands the application.
class CFontRecordingGame : public CMenuCountingGame
{
public:
  void SetFonts(CFrameInterface* frame, CFont* font, CFont* debug) override
  {
    windowFont = font;
    debugFont = debug;
    COrvane::SetFonts(frame, font, debug);
  }
  CFont* windowFont = nullptr;
  CFont* debugFont = nullptr;
};

TEST_F(LayerGamePreload, TheProjectsRulesRosterAndLiveStateAreReadyAtStartUp)
{
  CFontRecordingGame game;
  game.Preload(nullptr);

  CFontTable& fonts = GetFontTable();
  EXPECT_EQ(game.debugFont, fonts.GetFont(fonts.Find("Courier")));
  EXPECT_EQ(game.windowFont, fonts.GetFont(fonts.Find("Small")));
  // Both are built from their glyph strips: they have glyphs to draw.
  for (const CFont* font : {game.debugFont, game.windowFont}) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFrameCount(), 94u);
    EXPECT_GT(font->GetHeight(), 8);
  }
  auto* rules = dynamic_cast<COrvaneRules*>(game.GetRules());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetFirstMapIndex(), GetMissionDescriptionTable().Find("Mission 01/Mission 01"));

  COrvaneSaveData& state = game.GetOrvaneSaveData();
  const char* order[] = {"Ashe", "Brant", "Calder", "Roe", "Voss"};
  ASSERT_EQ(state.GetTeam().GetRosterCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(state.GetTeam().GetRosterMember(i)->GetLastName(), order[i]);
  }
  // Brant is a Solun ensign of the medical field: Stamina +10, Speed -5.
  CTeamMemberInfo* brant = state.GetTeam().GetRosterMember(1);
  EXPECT_EQ(brant->GetRank(), GetCharacterRankTable().Find("Ensign"));
  EXPECT_EQ(brant->GetField(), GetCharacterFieldTable().Find("Medical"));
  EXPECT_EQ(brant->GetRace(), GetCharacterRaceTable().Find("Solun"));
  EXPECT_FLOAT_EQ(brant->GetAttributeFactor(GetCharacterAttributeTable().Find("Stamina"), 0.5f, false), 0.8f);
  EXPECT_EQ(state.GetMissionProgress().GetNextMission(), rules->GetFirstMapIndex());
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), rules->GetBanter().GetScreenPlayCount());
  EXPECT_EQ(state.GetDiscovery().GetDiscoveredFlagCount(),
            static_cast<std::uint32_t>(GetInventoryDefinitionTable().GetEntryCount()));
  EXPECT_EQ(state.GetMissionProgress().GetDifficulty(), 2) << "the settings' default";
  for (CDefinitionTable* table : {&GetCharacterAttributeTable(), &GetCharacterRaceTable(), &GetCharacterGenderTable(),
                                  &GetCharacterFieldTable(), &GetCharacterRankTable()}) {
    EXPECT_EQ(LoadedEntries(*table), table->GetEntryCount()) << table->GetTitle();
  }
}

// The live state is made again by the preload: what it tells the players'
// screens (a hit member's health for the team bar) must still reach them.
TEST_F(LayerGamePreload, TheLiveStateMadeAtStartUpReportsThroughTheGame)
{
  CMenuCountingGame game;
  game.Preload(nullptr);
  EXPECT_NE(game.GetOrvaneSaveData().GetPlayerReports(), nullptr);
}

// Remembers the music playing when the preload hands over the fonts, which
// it does once the rules are read.
class CMusicRecordingGame : public CMenuCountingGame
{
public:
  void SetFonts(CFrameInterface* frame, CFont* font, CFont* debug) override
  {
    rulesReadAtFonts = GetRules() != nullptr;
    trackAtFonts = CurrentTrack();
    COrvane::SetFonts(frame, font, debug);
  }
  CMusicPlayer* Music() const { return dynamic_cast<CMusicPlayer*>(GetMusicPlayer()); }
  std::string CurrentTrack() const { return Music() != nullptr ? Music()->GetCurrentTrack() : std::string(); }
  bool rulesReadAtFonts = false;
  std::string trackAtFonts;
};

TEST_F(LayerGamePreload, TheRulesStartupSongStartsOnceTheRulesAreRead)
{
  std::ifstream file("Data/Rules.txt", std::ios::binary);
  const std::string rules((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t song = rules.find("Startup Song=0");
  ASSERT_NE(song, std::string::npos);
  for (const char* track : {"0", "1", "2"}) {
    SCOPED_TRACE(track);
    std::string written = rules;
    written.replace(song, std::strlen("Startup Song=0"), std::string("Startup Song=") + track);
    std::ofstream("Data/Rules.txt", std::ios::binary | std::ios::trunc) << written;

    CMusicRecordingGame game;
    game.Preload(nullptr);
    ASSERT_NE(game.Music(), nullptr);
    EXPECT_TRUE(game.rulesReadAtFonts);
    EXPECT_EQ(game.trackAtFonts, "") << "no music before the rules name it";
    EXPECT_EQ(game.CurrentTrack(), game.Music()->GetTrackName(std::atoi(track)));
  }
}

// A new game takes one banter flag per screenplay and its first mission from
// the game's rules; rules of the engine's class give neither.
TEST_F(LayerGamePreload, ANewGameTakesBanterAndFirstMissionFromTheGamesRulesOnly)
{
  struct SCase {
    const char* label;
    bool gameRules;
    std::uint32_t screenPlays;
  };
  const SCase cases[] = {{"game rules with banter", true, 2}, {"engine rules", false, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    COrvaneRules written;
    for (std::uint32_t i = 0; i < c.screenPlays; ++i) {
      written.GetBanter().AddScreenPlay();
    }
    std::string text = ObjectToText(&written);
    // Written before any table is filled: the names the preload needs.
    const auto replaceLine = [&text](const std::string& key, const std::string& value) {
      const std::size_t at = text.find("\t" + key + "=");
      text.replace(at, text.find('\n', at) - at, "\t" + key + "=" + value);
    };
    replaceLine("First Map", "Mission 02/Mission 02");
    replaceLine("Window Font", "Small");
    // The interface layout every game needs, with its reset values.
    replaceLine("Custom Rules", "COrvaneCustomRules\r\n\t{\r\n\t}\r");
    if (!c.gameRules) {
      text.replace(0, std::strlen("COrvaneRules"), "CRules");
      // The game's own keys follow the engine's: cut them.
      const std::size_t own = text.find("\tFirst Map=");
      text.erase(own, text.rfind('}') - own);
    }
    std::ofstream("Data/Rules.txt", std::ios::binary | std::ios::trunc) << text;

    CMenuCountingGame game;
    game.Preload(nullptr);
    ASSERT_NE(game.GetRules(), nullptr);
    EXPECT_EQ(dynamic_cast<COrvaneRules*>(game.GetRules()) != nullptr, c.gameRules);
    COrvaneSaveData& state = game.GetOrvaneSaveData();
    EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), c.screenPlays);
    EXPECT_EQ(state.GetMissionProgress().GetNextMission(),
              c.gameRules ? GetMissionDescriptionTable().Find("Mission 02/Mission 02") : 0);
    EXPECT_EQ(state.GetTeam().GetRosterCount(), 5);
  }
}

// Remembers the mapper the preload makes player 0's.
class CMapperRecordingGame : public CMenuCountingGame
{
public:
  void SetActiveControlMapper(CControlMapper* mapper) override { activeMapper = mapper; }
  CControlMapper* activeMapper = nullptr;
};

TEST_F(LayerGamePreload, OpensTheHostsSessionGivesTheFramesThePaletteAndActivatesPlayerZerosMapper)
{
  CMapperRecordingGame game;
  game.Preload(nullptr);

  ASSERT_NE(game.GetNetSession(), nullptr);
  EXPECT_TRUE(game.GetNetSession()->IsHost());
  CPlayerViewTable* views = game.GetPlayerViewTable();
  ASSERT_EQ(views->GetCount(), 1);
  EXPECT_EQ(views->GetAt(0)->networkId, 0);
  ASSERT_NE(game.activeMapper, nullptr);
  EXPECT_EQ(game.activeMapper, game.GetControlMapper(0));
  EXPECT_EQ(game.GetLayerHolder().GetCount(), 0);
  ASSERT_TRUE(GetGamePalette().HasData()) << "the project's game palette";
  EXPECT_TRUE(game.GetViewFrame()->HasPalette());
  EXPECT_TRUE(game.GetZoomFrame()->HasPalette());
}

TEST_F(LayerGamePreload, PreloadSettingsLoadEveryTextureAndModel)
{
  WriteOptions("Pre-load all textures=1\nPre-load all models=1\n");
  CMenuCountingGame game;
  game.Preload(nullptr);
  EXPECT_EQ(LoadedEntries(GetGroundTextureTable()), GetGroundTextureTable().GetEntryCount());
  EXPECT_EQ(LoadedEntries(GetAnimatedTextureTable()), 1);
  EXPECT_EQ(LoadedEntries(GetModelTable()), GetModelTable().GetEntryCount());
  EXPECT_EQ(LoadedEntries(GetSequenceTable()), 1) << "the pause indicator alone; the rest wait for their first use";
}

TEST_F(LayerGamePreload, AMissingMenuBackgroundLeavesNone)
{
  fs::remove("Data/Interface/Menu Background.tga");
  CMenuCountingGame game;
  EXPECT_EQ(game.CLayerGame::LoadMenuBackground(), nullptr);
}

// The start-up's steps, in the order the game takes them.
const char* const kPreloadSteps[] = {
    "Fonts",          "Loading Screen",     "Mission Descriptions", "Character Lists",     "Process Types",
    "Movies",         "Interface Graphics", "Live Game State",      "Quellor Backgrounds", "Character Tables",
    "Layer Game",     "Game Cursors",       "Custom Rules",         "Minimap Frames",      "Character Definitions",
    "Vision Cursor",  "New Game State",     "Menu Background",      "Pause Indicator",     "Category Masks",
    "Default Cursor", "Difficulty",         "Loading Done",         "Interface Screen",    "Main Menu",
};

std::vector<std::string> ReadLines(const char* path)
{
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(LayerGamePreload, TheStepsRunInOrderEachInALogSection)
{
  ASSERT_TRUE(OpenFileAccessLog("access.log"));
  {
    CMenuCountingGame game;
    game.Preload(nullptr);
    EXPECT_EQ(GetLogSectionDepth(), 0);
    EXPECT_EQ(game.mainMenusShown, 1) << "the last step opens the main menu";
  }
  CloseFileAccessLog();

  std::vector<std::string> opened;
  int depth = 0;
  for (const std::string& line : ReadLines("access.log")) {
    if (line == "*** section done ***" || line == "*** END of all active section ***") {
      --depth;
    } else if (line.rfind("*** Preload ", 0) == 0) {
      EXPECT_EQ(depth, 0) << line << ": steps do not nest";
      opened.push_back(line.substr(12, line.size() - 16));
      ++depth;
    } else if (line.rfind("*** ", 0) == 0) {
      ++depth;
    }
  }
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(opened, std::vector<std::string>(std::begin(kPreloadSteps), std::end(kPreloadSteps)));
}

// What the steps leave behind on the project's data.
TEST_F(LayerGamePreload, TheGameResourcesAreReadyAfterThePreload)
{
  CMenuCountingGame game;
  game.Preload(nullptr);

  ASSERT_NE(game.GetRoles().GetPreload().GetLoadingFrame(), nullptr);
  EXPECT_EQ(game.GetRoles().GetPreload().GetLoadingFrame()->GetWidth(), 640);
  EXPECT_EQ(game.GetRoles().GetPreload().GetLoadingFrame()->GetHeight(), 480);
  EXPECT_FALSE(game.IsLoading()) << "the loading indicator stopped";

  CSequenceTable& cursors = GetGameCursorTable();
  const char* const cursorNames[] = {"Move Down", "Move Down Left", "Move Down Right", "Move Left",    "Move Right",
                                     "Move Up",   "Move Up Left",   "Move Up Right",   "Vision Cursor"};
  ASSERT_EQ(cursors.GetEntryCount(), 9);
  EXPECT_EQ(LoadedEntries(cursors), 9) << "every game cursor loads at once";
  for (const char* name : cursorNames) {
    EXPECT_GE(cursors.Find(name), 0) << name;
  }
  EXPECT_EQ(game.GetRoles().GetPreload().GetVisionCursorIndex(), cursors.Find("Vision Cursor"));
  EXPECT_EQ(GetGameCursor(99), GetGameCursor(0)) << "an index beyond the table gives entry 0";

  ASSERT_NE(game.GetRoles().GetPreload().GetPauseIndicator(), nullptr);
  EXPECT_EQ(game.GetRoles().GetPreload().GetPauseIndicator()->GetFrameCount(), 4u);
  EXPECT_EQ(game.GetCursor(), GetToolkitCursor(0));

  // One picture per map below "Levels", waiting for its first use.
  EXPECT_EQ(GetMinimapFrameTable().GetEntryCount(), 20);
  EXPECT_GE(GetMinimapFrameTable().Find("Minimaps/Test"), 0);
  EXPECT_EQ(LoadedEntries(GetMinimapFrameTable()), 0);
  // The screen pictures are the team bar's field badges, named by their
  // files, waiting for their first use.
  EXPECT_EQ(GetInterfaceGraphicsTable().GetEntryCount(), 5);
  EXPECT_EQ(GetInterfaceGraphicsTable().Find("Interface/Team Bar/Medical Icon"),
            GetInterfaceGraphicsTable().Find("Medical Icon"));
  EXPECT_GE(GetInterfaceGraphicsTable().Find("Medical Icon"), 0);
  EXPECT_EQ(LoadedEntries(GetInterfaceGraphicsTable()), 0);
}

TEST_F(LayerGamePreload, MissingOptionalPicturesLeaveTheirItemsEmpty)
{
  fs::remove("Data/Interface/Loading.tga");
  fs::remove_all("Data/Sequences/-Pause Indicator");
  fs::remove_all("Data/Interface/Game Cursors/-Vision Cursor");
  CMenuCountingGame game;
  game.Preload(nullptr);
  EXPECT_EQ(game.GetRoles().GetPreload().GetLoadingFrame(), nullptr);
  EXPECT_EQ(game.GetRoles().GetPreload().GetPauseIndicator(), nullptr);
  EXPECT_EQ(game.GetRoles().GetPreload().GetVisionCursorIndex(), 0);
  EXPECT_EQ(GetGameCursorTable().GetEntryCount(), 8);
}

// A category the game needs that lies past the sixteenth has no flag bit a
// part could carry: the start-up ends naming it instead of shifting into the
// part's state bits.
TEST_F(LayerGamePreload, ANeededCategoryPastTheSixteenthIsFatal)
{
  // Ten more categories sorted before the others put "Team Member" at 17;
  // "Is Selectable As Team Member" stays at 13.
  for (int i = 0; i < 10; ++i) {
    std::ofstream("Data/Categories/Aa" + std::to_string(i) + ".txt") << "CCategoryDefinition\r\n{\r\n}\r\n";
  }
  // Earlier tests leave the music's timer thread running, and a forked child
  // could find its lock held: the check runs in a program of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CMenuCountingGame game;
        game.Preload(nullptr);
      },
      testing::ExitedWithCode(255), "\"Team Member\" is entry 17");
}

// The options: read by the start-up game, the four the player changes in
// the configure menu written back at once, the control scheme left to the
// key configuration screen.
TEST_F(LayerGamePreload, WithoutOptionsTheDefaultsAreWrittenButNotTheControlScheme)
{
  CMenuCountingGame game;
  EXPECT_EQ(game.GetRoles().GetOptions().GetControlScheme(), 0);
  EXPECT_EQ(game.GetRoles().GetOptions().GetScrollSpeed(), 450.0f);
  EXPECT_EQ(game.GetRoles().GetOptions().GetScrollAcceleration(), 15.0f);
  EXPECT_TRUE(game.GetRoles().GetOptions().IsPauseWhenHit());
  EXPECT_TRUE(game.GetRoles().GetOptions().IsShowPauseWhenHitHelp());
  const std::string read =
      Capture("python3 -c \"import configparser; c = configparser.ConfigParser(); c.optionxform = str; "
              "c.read('Tavrel.CFG'); o = c['Options']; print(o.get('Scroll Speed'), o.get('Scroll Acceleration'), "
              "o.get('Pause Game When Hit'), o.get('Show Pause When Hit Help'), 'Control Scheme' in o, end='')\"");
  EXPECT_EQ(read, "450 15 1 1 False");
}

TEST_F(LayerGamePreload, TheOptionsAreReadAndTheSettersWriteThem)
{
  WriteOptions("Control Scheme=1\nScroll Speed=900\nScroll Acceleration=75\nPause Game When Hit=0\n");
  CMenuCountingGame game;
  EXPECT_EQ(game.GetRoles().GetOptions().GetControlScheme(), 1);
  EXPECT_EQ(game.GetRoles().GetOptions().GetScrollSpeed(), 900.0f);
  EXPECT_FLOAT_EQ(game.GetRoles().GetOptions().GetScrollFactor(), 0.5f);
  EXPECT_FALSE(game.GetRoles().GetOptions().IsPauseWhenHit());
  EXPECT_EQ(game.MapMouseButton(0), 0) << "scheme 1 keeps the left button";

  game.GetRoles().GetOptions().SetScrollSpeed(112.5f);
  game.GetRoles().GetOptions().SetScrollAcceleration(7.5f);
  game.GetRoles().GetOptions().SetShowPauseWhenHitHelp(false);
  game.GetRoles().GetOptions().SetControlScheme(0);
  EXPECT_FLOAT_EQ(game.GetRoles().GetOptions().GetScrollFactor(), 0.95f);
  const std::string read = Capture("python3 -c \"import configparser; c = configparser.ConfigParser(); "
                                   "c.optionxform = str; c.read('Tavrel.CFG'); o = c['Options']; "
                                   "print(o['Scroll Speed'], o['Scroll Acceleration'], o['Show Pause When Hit Help'], "
                                   "o['Control Scheme'], end='')\"");
  EXPECT_EQ(read, "112.5 7.5 0 1") << "the scheme is only stored";
}

TEST_F(LayerGamePreload, TheScrollFactorFollowsTheAcceleration)
{
  struct SCase {
    float acceleration;
    float factor;
  };
  for (const SCase& c : {SCase{15.0f, 0.9f}, SCase{75.0f, 0.5f}, SCase{7.5f, 0.95f}}) {
    EXPECT_FLOAT_EQ(COrvaneOptions::ScrollFactorFor(c.acceleration), c.factor) << c.acceleration;
  }
}

// A hand-edited file cannot make the view leap or swing: values beyond the
// configure menu's bounds are held to them, and "nan" reads as the default.
TEST_F(LayerGamePreload, OptionsOutsideTheirBoundsAreHeldToThem)
{
  struct SCase {
    const char* lines;
    float speed;
    float acceleration;
  };
  const SCase cases[] = {
      {"Scroll Speed=1e30\nScroll Acceleration=-4\n", 1800.0f, 7.5f},
      {"Scroll Speed=1\nScroll Acceleration=1e9\n", 112.5f, 75.0f},
      {"Scroll Speed=fast\nScroll Acceleration=nan\n", 112.5f, 15.0f},
  };
  for (const SCase& c : cases) {
    WriteOptions(c.lines);
    CMenuCountingGame game;
    EXPECT_EQ(game.GetRoles().GetOptions().GetScrollSpeed(), c.speed) << c.lines;
    EXPECT_EQ(game.GetRoles().GetOptions().GetScrollAcceleration(), c.acceleration) << c.lines;
    EXPECT_GE(game.GetRoles().GetOptions().GetScrollFactor(), 0.5f) << c.lines;
    EXPECT_LE(game.GetRoles().GetOptions().GetScrollFactor(), 0.95f) << c.lines;
  }
}

// The editing tools learn where a loaded object of the game's tables came
// from; the first table that holds it names the path.
TEST_F(LayerGamePreload, DefinitionPathsNameTheFileOfEachTable)
{
  CMenuCountingGame game;
  game.Preload(nullptr);
  struct SCase {
    const char* label;
    CIndexedResourceTable& table;
    const char* entry;
    const char* path;
  };
  const SCase cases[] = {
      {"game cursor", GetGameCursorTable(), "Move Left", "Interface/Game Cursors/-Move Left/Properties.txt"},
      {"roster", GetStartingRosterTable(), "Brant", "Character/Starting Roster/Brant.txt"},
      {"rank", GetCharacterRankTable(), "Ensign", "Character/Rank/Ensign.txt"},
      {"gender", GetCharacterGenderTable(), nullptr, "Character/Gender/"},
      {"field", GetCharacterFieldTable(), "Medical", "Character/Field/Medical.txt"},
      {"race", GetCharacterRaceTable(), nullptr, "Character/Race/"},
      {"attribute", GetCharacterAttributeTable(), "Stealth", "Character/Attributes/Stealth.txt"},
      {"portrait", GetCharacterPortraitTable(), "Voss", "Character/Character Portraits/Voss.txt"},
      {"damage type", *dynamic_cast<CIndexedResourceTable*>(GetDamageTypeList()), "Energy", "Damage Types/Energy.TXT"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    const int index = c.entry != nullptr ? c.table.Find(c.entry) : 0;
    ASSERT_GE(index, 0);
    CPersistentObject* object = c.table.GetEntry(index);
    ASSERT_NE(object, nullptr);
    CRefString path;
    ASSERT_TRUE(ResolveDefinitionPath(object, path));
    const std::string expected =
        c.entry != nullptr ? std::string(c.path) : std::string(c.path) + c.table.GetEntryRecord(index).name + ".txt";
    EXPECT_EQ(std::string(path.GetText()), expected);
  }
  CMissionDescriptionTable& missions = GetMissionDescriptionTable();
  ASSERT_GT(missions.GetEntryCount(), 0);
  CRefString missionPath;
  ASSERT_TRUE(ResolveDefinitionPath(missions.GetMission(0), missionPath));
  EXPECT_NE(std::string(missionPath.GetText()).find(".MDS"), std::string::npos) << missionPath.GetText();

  COrvaneSaveData notHeld;
  CRefString none;
  EXPECT_FALSE(ResolveDefinitionPath(&notHeld, none));
  EXPECT_FALSE(ResolveDefinitionPath(nullptr, none));
}

// F8 saves the frame the game draws into: "Screen Shot 00.TGA", then 01,
// each read back by ImageMagick with the frame's pixels.
TEST_F(LayerGamePreload, F8WritesNumberedScreenShotsImageMagickReads)
{
  CMenuCountingGame game;
  game.Preload(nullptr);
  CFrame* frame = game.GetViewFrame();
  ASSERT_NE(frame, nullptr);
  const CColor colours[] = {CColor(200, 40, 40, 255), CColor(40, 200, 40, 255), CColor(40, 40, 200, 255)};
  for (int band = 0; band < 3; ++band) {
    const int width = frame->GetWidth();
    frame->FillRect(CRect(band * width / 3, 0, (band + 1) * width / 3, frame->GetHeight()), &colours[band]);
  }
  CKeyboardState& keyboard = GetKeyboardState();
  for (const char* name : {"Screen Shot 00.TGA", "Screen Shot 01.TGA"}) {
    SCOPED_TRACE(name);
    keyboard.OnKeyDown(COrvaneOverlays::kGameScreenShotKey);
    keyboard.OnKeyUp(COrvaneOverlays::kGameScreenShotKey);
    game.Render();
    ASSERT_TRUE(fs::exists(name));
    const std::string size = Capture(std::string("identify -format '%w %h' '") + name + "' 2>/dev/null");
    EXPECT_EQ(size, std::to_string(frame->GetWidth()) + " " + std::to_string(frame->GetHeight()));
    const std::string rgba = Capture(std::string("convert '") + name + "' -auto-orient -depth 8 rgba:- 2>/dev/null");
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(frame->GetWidth() * frame->GetHeight() * 4));
    for (const auto& [x, y] : {std::pair{5, 400}, std::pair{320, 240}, std::pair{600, 5}}) {
      CColor pixel;
      frame->GetPixelColor(x, y, &pixel);
      const auto* read = reinterpret_cast<const std::uint8_t*>(rgba.data()) +
                         4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->GetWidth()) + x);
      // The file widens each 5- or 6-bit channel by repeating its top bits.
      EXPECT_NEAR(read[0], pixel.GetRed(), 7) << x << "," << y;
      EXPECT_NEAR(read[1], pixel.GetGreen(), 7) << x << "," << y;
      EXPECT_NEAR(read[2], pixel.GetBlue(), 7) << x << "," << y;
      EXPECT_EQ(read[3], 255) << x << "," << y;
    }
  }
  game.Render();
  EXPECT_FALSE(fs::exists("Screen Shot 02.TGA")) << "only a new press writes";
}

TEST_F(LayerGamePreload, TheWayPointAnswersAreTheGamesOwn)
{
  CMenuCountingGame game;
  const float expected[] = {15.0f, 29.85f, 5.0f, 79.6f, 10.0f};
  const CGameContext::SWayPointTuning tuning = game.GetWayPointTuning();
  const float answered[] = {tuning.spacing, tuning.connectDistance, tuning.offsetStep, tuning.offsetRange,
                            tuning.firstOffset};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(answered[i], expected[i]) << i;
  }
}

// What every game needs, removed or damaged: the preload ends the program
// with a message naming it. One test per case, as each starts a game in a
// process of its own.
struct SMissingNeed {
  const char* label;
  std::vector<const char*> removed;
  const char* rules;
  const char* message;
};

const SMissingNeed kMissingNeeds[] = {
    {"TheDebugFont", {"Data/Fonts/-Courier.tga", "Data/Fonts/-Courier"}, nullptr, "Courier"},
    {"TheDamageType", {"Data/Damage Types/Unavoidable.txt"}, nullptr, "Unavoidable"},
    {"ThePlayerCategory", {"Data/Categories/Player.txt"}, nullptr, "Player"},
    {"TheEnemyCategory", {"Data/Categories/Enemy.txt"}, nullptr, "Enemy"},
    {"EveryModel", {"Data/Models"}, nullptr, "no models: the \"Models\" folder"},
    {"TheRulesFile", {"Data/Rules.txt"}, nullptr, "Rules.txt"},
    {"RulesOfAnotherClass", {}, "CSurfaceType\r\n{\r\n}\r\n", "Rules.txt"},
    {"RulesWithoutTheInterfaceLayout", {}, "COrvaneRules\r\n{\r\n}\r\n", "Custom Rules.*Rules.txt"},
};

class LayerGamePreloadNeeds : public LayerGamePreload, public testing::WithParamInterface<SMissingNeed>
{
};

TEST_P(LayerGamePreloadNeeds, WhatEveryGameNeedsIsFatalWhenMissing)
{
  const SMissingNeed& need = GetParam();
  for (const char* path : need.removed) {
    fs::remove_all(path);
  }
  if (need.rules != nullptr) {
    std::ofstream("Data/Rules.txt") << need.rules;
  }
  // Earlier tests leave the music's timer thread running, and a forked child
  // could find its lock held: the check runs in a program of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CMenuCountingGame game;
        game.Preload(nullptr);
      },
      testing::ExitedWithCode(255), need.message);
}

INSTANTIATE_TEST_SUITE_P(Needs, LayerGamePreloadNeeds, testing::ValuesIn(kMissingNeeds),
                         [](const testing::TestParamInfo<SMissingNeed>& info) { return info.param.label; });

} // namespace
