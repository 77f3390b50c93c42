// The game's start-up preload over a copy of the project's data: the cursor
// table, what loads at once and what waits for its first use, the two
// pre-load settings, and the fatal ends when something every game needs is
// missing.

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/FileHandle.h"
#include "core/MouseState.h"
#include "core/ObjectFileTable.h"
#include "core/PathResolver.h"
#include "game/Orvane.h"
#include "graphics/ColorTables.h"
#include "graphics/Font.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/GroundTextureTable.h"
#include "kit/TestPaths.h"
#include "kit/core/LineEndStyles.h"
#include "kit/core/ObjectTestHelpers.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneRules.h"
#include "missions/OrvaneSaveData.h"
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

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;

class LayerGamePreload : public testing::Test
{
protected:
  void SetUp() override
  {
    m_previous = fs::current_path();
    std::random_device device;
    m_folder = fs::temp_directory_path() / ("tavrel-preload-" + std::to_string(device()));
    fs::create_directories(m_folder);
    fs::current_path(m_folder);
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data", "Data", fs::copy_options::recursive);
    // A second model, and an animated texture, so that something waits for its first use.
    fs::copy("Data/Models/Marker", "Data/Models/Zed", fs::copy_options::recursive);
    fs::create_directories("Data/Animated Textures");
    fs::copy("Data/Sequences/-Pulse", "Data/Animated Textures/-Glow", fs::copy_options::recursive);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    SetDisplayBackEnd("null");
    SetAudioBackEnd("capture");
    SetCommandLine("");
    ResetFullScreenSwitch();
  }

  void TearDown() override
  {
    fs::current_path(m_previous);
    std::error_code error;
    fs::remove_all(m_folder, error);
  }

  static void WriteOptions(const char* lines) { std::ofstream("Tavrel.CFG") << "[Options]\n" << lines; }

  static int LoadedEntries(const CIndexedResourceTable& table)
  {
    int loaded = 0;
    for (int i = 0; i < table.GetEntryCount(); ++i) {
      loaded += table.IsItemLoaded(i) ? 1 : 0;
    }
    return loaded;
  }

  fs::path m_previous;
  fs::path m_folder;
};

TEST_F(LayerGamePreload, FillsTheCursorTableInItsOrder)
{
  COrvane game(nullptr);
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
  std::ofstream("Data/Surface Types/Carpet.STY") << "COrvaneSurfaceType\r\n{\r\n\tMax Distance=40\r\n}\r\n";
  COrvane game(nullptr);
  game.Preload(nullptr);

  COrvaneSaveData& saveData = game.GetOrvaneSaveData();
  ASSERT_EQ(saveData.GetRosterCount(), 2);
  EXPECT_STREQ(saveData.GetRosterMember(0)->GetFirstName(), "Al");
  EXPECT_STREQ(saveData.GetRosterMember(1)->GetFirstName(), "Bea");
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
  COrvane game(nullptr);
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
  COrvane game(nullptr);
  game.Preload(nullptr);

  EXPECT_EQ(GetSurfaceTypeTable().GetEntryCount(), 3);
  EXPECT_EQ(LoadedEntries(GetSurfaceTypeTable()), 3);
  ASSERT_GE(GetModelTable().GetEntryCount(), 2);
  EXPECT_TRUE(GetModelTable().IsItemLoaded(0));
  EXPECT_EQ(LoadedEntries(GetModelTable()), 1) << "model 0 alone";
  struct SWaiting {
    const char* title;
    const CIndexedResourceTable& table;
    int entries;
    int loaded;
  };
  const SWaiting waiting[] = {
      {"sequences", GetSequenceTable(), 2, 0},
      {"animated textures", GetAnimatedTextureTable(), 1, 0},
      {"ground textures", GetGroundTextureTable(), 4, 0},
      // Model 0 names its description script: its first use.
      {"dialog scripts", GetDialogScriptTable(), 3, 1},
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
  ASSERT_NE(game.GetMenuBackground(), nullptr);
  EXPECT_EQ(game.GetMenuBackground()->GetWidth(), 640);
  EXPECT_EQ(game.GetMenuBackground()->GetHeight(), 480);
}

// Remembers the fonts the preload hands the application.
class CFontRecordingGame : public COrvane
{
public:
  CFontRecordingGame() : COrvane(nullptr) {}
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
  auto* rules = dynamic_cast<COrvaneRules*>(game.GetRules());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetFirstMapIndex(), GetMissionDescriptionTable().Find("Mission 01/Mission 01"));

  COrvaneSaveData& state = game.GetOrvaneSaveData();
  const char* order[] = {"Ashe", "Brant", "Calder", "Roe", "Voss"};
  ASSERT_EQ(state.GetRosterCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(state.GetRosterMember(i)->GetLastName(), order[i]);
  }
  // Brant is a Solun ensign of the medical field: Stamina +10, Speed -5.
  CTeamMemberInfo* brant = state.GetRosterMember(1);
  EXPECT_EQ(brant->GetRank(), GetCharacterRankTable().Find("Ensign"));
  EXPECT_EQ(brant->GetField(), GetCharacterFieldTable().Find("Medical"));
  EXPECT_EQ(brant->GetRace(), GetCharacterRaceTable().Find("Solun"));
  EXPECT_FLOAT_EQ(brant->GetAttributeFactor(GetCharacterAttributeTable().Find("Stamina"), 0.5f, false), 0.8f);
  EXPECT_EQ(state.GetNextMission(), rules->GetFirstMapIndex());
  EXPECT_EQ(state.GetBanterFlagCount(), rules->GetBanter().GetScreenPlayCount());
  EXPECT_EQ(state.GetDiscoveredFlagCount(), static_cast<std::uint32_t>(GetInventoryDefinitionTable().GetEntryCount()));
  EXPECT_EQ(state.GetDifficulty(), 2) << "the settings' default";
  for (CDefinitionTable* table : {&GetCharacterAttributeTable(), &GetCharacterRaceTable(), &GetCharacterGenderTable(),
                                  &GetCharacterFieldTable(), &GetCharacterRankTable()}) {
    EXPECT_EQ(LoadedEntries(*table), table->GetEntryCount()) << table->GetTitle();
  }
}

// Remembers the music playing when the preload hands over the fonts, which
// it does once the rules are read.
class CMusicRecordingGame : public COrvane
{
public:
  CMusicRecordingGame() : COrvane(nullptr) {}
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
    if (!c.gameRules) {
      text.replace(0, std::strlen("COrvaneRules"), "CRules");
      // The game's own keys follow the engine's: cut them.
      const std::size_t own = text.find("\tFirst Map=");
      text.erase(own, text.rfind('}') - own);
    }
    std::ofstream("Data/Rules.txt", std::ios::binary | std::ios::trunc) << text;

    COrvane game(nullptr);
    game.Preload(nullptr);
    ASSERT_NE(game.GetRules(), nullptr);
    EXPECT_EQ(dynamic_cast<COrvaneRules*>(game.GetRules()) != nullptr, c.gameRules);
    COrvaneSaveData& state = game.GetOrvaneSaveData();
    EXPECT_EQ(state.GetBanterFlagCount(), c.screenPlays);
    EXPECT_EQ(state.GetNextMission(), c.gameRules ? GetMissionDescriptionTable().Find("Mission 02/Mission 02") : 0);
    EXPECT_EQ(state.GetRosterCount(), 5);
  }
}

// Remembers the mapper the preload makes player 0's.
class CMapperRecordingGame : public COrvane
{
public:
  CMapperRecordingGame() : COrvane(nullptr) {}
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
  COrvane game(nullptr);
  game.Preload(nullptr);
  EXPECT_EQ(LoadedEntries(GetGroundTextureTable()), GetGroundTextureTable().GetEntryCount());
  EXPECT_EQ(LoadedEntries(GetAnimatedTextureTable()), 1);
  EXPECT_EQ(LoadedEntries(GetModelTable()), GetModelTable().GetEntryCount());
  EXPECT_EQ(LoadedEntries(GetSequenceTable()), 0) << "sequences always wait for their first use";
}

TEST_F(LayerGamePreload, AMissingMenuBackgroundLeavesNone)
{
  fs::remove("Data/Interface/Menu Background.tga");
  COrvane game(nullptr);
  game.Preload(nullptr);
  EXPECT_EQ(game.GetMenuBackground(), nullptr);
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
    {"TheRulesFile", {"Data/Rules.txt"}, nullptr, "Rules.txt"},
    {"RulesOfAnotherClass", {}, "CSurfaceType\r\n{\r\n}\r\n", "Rules.txt"},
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
  EXPECT_EXIT(
      {
        COrvane game(nullptr);
        game.Preload(nullptr);
      },
      testing::ExitedWithCode(255), need.message);
}

INSTANTIATE_TEST_SUITE_P(Needs, LayerGamePreloadNeeds, testing::ValuesIn(kMissingNeeds),
                         [](const testing::TestParamInfo<SMissingNeed>& info) { return info.param.label; });

} // namespace
