// Saving and loading a whole game on the project's patrol map: the
// files a save writes, the round trip of the maps and the live state, the
// writes that fail, and a table of damaged saves that leave the running game
// as it was.

#include "core/FastMath.h"
#include "kit/TestPaths.h"
#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "core/DiskFirstOpen.h"
#include "core/SaveGameFile.h"
#include "core/TextObjectFile.h"
#include "entities/EntityDestructable.h"
#include "entities/MoveInfo.h"
#include "frontend/screens/SaveGameScreenSupport.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/GroundTextureTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameNames.h"
#include "missions/SaveGameTable.h"
#include "missions/StandardMissionObjective.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using TBytes = std::vector<std::uint8_t>;

// The game whose flow steps and world clearings (their unload flags) are
// recorded; the flow's screens are left out.
class CFlowRecordingGame : public COrvane
{
public:
  // Only the code is noted and the base is not called, so a load that continues the flow opens no
  // screen here. A test tells the two outcomes apart by this list: empty when the world was put
  // into play, one entry when the flow went on.
  void AdvanceGameFlow(CJWindow* /*window*/, int code) override { flowSteps.push_back(code); }
  // Notes the flag and then clears for real: the tests that clear the world and start or load
  // another game need the base's work done, so this override must keep passing the flag on.
  void ClearWorld(bool unloadModels) override
  {
    clearings.push_back(unloadModels);
    COrvane::ClearWorld(unloadModels);
  }
  std::vector<int> flowSteps;
  // One entry for each clearing since the list was last emptied. A test empties it right before
  // the load it measures, so that clearings from earlier steps do not count.
  std::vector<bool> clearings;
};

// Each test begins with a started game on the Patrol map. Saves and levels are reached by relative
// paths, so they belong to the test's working folder; only the models, the textures and the map
// come from the project's data.
class OrvaneSaveGamesTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    // A real folder with a copy of the map, unlike the two links above: several tests write
    // mission folders below Levels, and through a link those would land in the project's own data.
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / "Patrol.qop", "Levels/Patrol.qop");
    const char* models[] = {"!Unknown Model", "Marker", "Trooper"};
    GetModelTable().SetEntries(models, 3);
    Kit::ListInterfaceMarkers();
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    CFrameLoadSteps steps;
    steps.AddStep(11);
    m_textures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_textures);
    // Three definitions, indexes 0 to 2. PlayAWhile marks index 2 as discovered, and the
    // damaged-save table looks for "Item Count=3" before the discovered flags, so a longer or
    // shorter list here breaks that case.
    const char* items[] = {"!None", "Blaster", "Shield"};
    GetInventoryDefinitionTable().SetEntries(items, 3);
    m_game = std::make_unique<CFlowRecordingGame>();
    ASSERT_TRUE(m_game->StartNewGame(0, "Patrol", "$0,0", nullptr));
    m_game->ActivateGameMode();
  }

  void TearDown() override
  {
    // The game goes first, while the model, texture and item tables it was started with are still
    // filled.
    m_game.reset();
    GetInventoryDefinitionTable().DeleteObjects();
    // The table is global. Tests that build it from their mission files would otherwise leave
    // those missions to the next test.
    GetMissionDescriptionTable().DeleteObjects();
    // The global pointer leads to a member of this fixture. It is taken back before the table is
    // emptied and the fixture ends, or later code would reach a table that is gone.
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  COrvaneSaveData& State() { return m_game->GetOrvaneSaveData(); }

  // A game under way: two members in the team, each selected by one of two
  // players (one also as a stored group), one walking, an objective, a
  // discovered item, banter played, texts, a score and some mission time.
  void PlayAWhile()
  {
    COrvaneSaveData& state = State();
    CLayerPart* sentry = m_game->FindPartByName("Sentry");
    CLayerPart* scout = m_game->FindPartByName("Scout");
    ASSERT_NE(sentry, nullptr);
    ASSERT_NE(scout, nullptr);
    // The project's trooper model states no hit points: a member that can
    // be selected has some left.
    for (CLayerPart* member : {sentry, scout}) {
      // The damage belongs to a derived class, so the part found by name is cast down. A map whose
      // part is of another kind stops here with a null pointer instead of failing later at the
      // selection.
      auto* destructable = dynamic_cast<CEntityDestructable*>(member);
      ASSERT_NE(destructable, nullptr);
      // A damage below zero is what leaves the member hit points when its model grants none.
      destructable->SetCurrentDamage(-100.0f);
    }
    state.GetTeam().AddToCurrentTeam(sentry);
    state.GetTeam().AddToCurrentTeam(scout);
    state.AddNetPlayer(0);
    state.AddNetPlayer(1);
    // The last argument is the player: the sentry goes to player 0 and the scout to player 1. Each
    // player then has exactly one selected member, which the round trip checks by count and by
    // part.
    state.GetSelections().SelectMember(sentry, true, false, 0);
    state.GetSelections().SelectMember(scout, true, false, 1);
    state.GetSelections().StoreSelectionGroup(2, 1);
    // Append gives the index of the new entry, which GetEntry turns into the entry whose timeout
    // is set. A value such as 3.5, with a fraction, also has to come through the text form
    // unchanged.
    state.GetOrders().GetMoveList().GetEntry(state.GetOrders().GetMoveList().Append(sentry)).SetTimeout(3.5f);
    sentry->AddListener(&state); // as a move order does
    // The damaged-save table searches the saved body for this class name behind "Objective=". An
    // objective of another class would leave that case with nothing to change.
    auto* objective = new CStandardMissionObjective;
    objective->ResetProperties();
    state.GetMissionProgress().GetObjectives().Add(objective);
    // The reset comes before the mark, since a reset done afterwards would wipe it. The banter
    // flags below follow the same order.
    state.GetDiscovery().ResetDiscoveredItems();
    state.GetDiscovery().SetItemDiscovered(2, true);
    state.GetMissionProgress().ResetBanterFlags(4);
    state.SetBanterUsed(3);
    state.GetTexts().SetScannerString("Two contacts");
    state.GetMissionProgress().AddScore(250);
    // Thirty steps of 1/30 second make about one second of play, so the save is taken from a game
    // that has moved on from its start values, yet stays short of the 3.5 second timeout set
    // above.
    for (int i = 0; i < 30; ++i) {
      m_game->Update(1.0f / 30.0f);
    }
  }

  // Writes the whole state in the game's own text form into memory and returns a copy. Two states
  // are then compared by one string, so a property that is written but not restored shows up
  // without a check of its own.
  static std::string StateText(COrvaneSaveData& state)
  {
    CTextObjectFile file;
    file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
    WriteObjectText(&state, file);
    auto* stream = static_cast<CMemoryStream*>(file.GetStream());
    return std::string(reinterpret_cast<const char*>(stream->GetData()), static_cast<std::size_t>(stream->GetSize()));
  }

  // Reads a save and returns its inflated body without the head. A failed decode is only an
  // expectation, so the test runs on with whatever the body then holds, and the error text tells
  // why.
  static TBytes BodyOf(const std::string& name)
  {
    const std::string file = ReadFile("Save Game/" + name + ".sav");
    TBytes body;
    std::string error;
    EXPECT_TRUE(CSaveGameFile::Decode(TBytes(file.begin(), file.end()), body, error)) << error;
    return body;
  }

  // The named parts of the map that the game finds.
  std::vector<std::string> FoundParts()
  {
    std::vector<std::string> found;
    // The fixed order of the names lets two results be compared as plain lists: a part missing
    // after a load makes the list shorter.
    for (const char* name : {"Start 1", "Sentry", "Scout", "Beat", "Block"}) {
      if (m_game->FindPartByName(name) != nullptr) {
        found.emplace_back(name);
      }
    }
    return found;
  }

  // The depth of 16 is also why the thumbnails in these tests end in ".frm16".
  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  // Declared after the texture table and so destroyed before it, should TearDown not have run to
  // its end.
  std::unique_ptr<CFlowRecordingGame> m_game;
};

TEST_F(OrvaneSaveGamesTest, ASaveWritesItsGameFileAndDescription)
{
  State().GetMissionProgress().SetCurrentMission(0);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("SaveGame00", "Before the\r\ngate", false, nullptr));
  const std::string file = ReadFile("Save Game/SaveGame00.sav");
  ASSERT_GT(file.size(), 8u);
  // The length 4 is needed because the literal holds zero bytes: without it the string would end
  // at the first of them and be two bytes long.
  EXPECT_EQ(file.substr(0, 4), std::string("\xE9\x03\x00\x00", 4));
  // The file from its ninth byte on, past the eight bytes of head, goes through a separate zlib
  // tool. The body is thus checked against a reader that shares no code with the game's decoder.
  const std::string body = Capture("tail -c +9 'Save Game/SaveGame00.sav' | zlib-flate -uncompress");
  EXPECT_EQ(TBytes(body.begin(), body.end()), BodyOf("SaveGame00"));
  // The three objects of a game, in order, in the text form with references.
  EXPECT_EQ(body.rfind("CLayerHolder\r\n{\r\n\tReferenced Object List Location=0x", 0), 0u);
  // The line break on both sides makes the class name stand alone on an unindented line, so the
  // same name inside a nested object or behind a key does not match.
  const std::size_t players = body.find("\r\nCPlayerListHolder\r\n");
  const std::size_t state = body.find("\r\nCOrvaneSaveData\r\n");
  EXPECT_NE(players, std::string::npos);
  // A missing state would pass this comparison, since npos is the largest value of its type. The
  // check that follows rules that out.
  EXPECT_LT(players, state);
  EXPECT_NE(state, std::string::npos);
  EXPECT_NE(body.find("Object ID="), std::string::npos);

  CSaveGameDescription description;
  LoadOrCreateDescription(description, "Save Game", "SaveGame00", false, kOpenDiskFirst);
  EXPECT_STREQ(description.GetMissionDesc(), "Before thegate") << "a typed label adds no line";
  // The game started in SetUp is in play, and the save says so. A load reads this mark to choose
  // between putting the world back and continuing the flow at the mission.
  EXPECT_TRUE(description.IsInGame());
  EXPECT_FALSE(description.IsQuickSave());
  EXPECT_EQ(description.GetVersion(), 2u);
}

TEST_F(OrvaneSaveGamesTest, TheGameFileIsReadByPythonsZlibAndLoadsOtherCompressorsAndPlainText)
{
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Played", "label", false, nullptr));
  const TBytes body = BodyOf("Played");
  // Python inflates everything after the eighth byte and also checks the second half of the head:
  // bytes 4 to 7, low byte first, must state the length of the inflated body. A failed assert
  // prints no body, so the comparison below fails as well.
  const std::string python = Capture("python3 -c \"import sys, zlib; d = open('Save Game/Played.sav', 'rb').read(); "
                                     "b = zlib.decompress(d[8:]); "
                                     "assert int.from_bytes(d[4:8], 'little') == len(b); sys.stdout.buffer.write(b)\"");
  EXPECT_EQ(python, std::string(body.begin(), body.end()));

  // The same body behind the same head, compressed by pigz.
  WriteFile("body.txt", std::string(body.begin(), body.end()));
  const std::string packed = Capture("pigz -z -c body.txt");
  ASSERT_FALSE(packed.empty());
  // The head can be reused although pigz may pack to another size, because the length it states is
  // that of the body before compression, and the body is the same.
  const std::string head = ReadFile("Save Game/Played.sav").substr(0, 8);
  WriteFile("Save Game/Pigz.sav", head + packed);
  // A save loads only with its description beside it, so each hand-made game file gets a copy of
  // the one written for "Played".
  WriteFile("Save Game/Pigz.DSC", ReadFile("Save Game/Played.DSC"));
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Pigz"));
  EXPECT_TRUE(m_game->IsInPlay());

  // The same body as plain text, with no head at all.
  WriteFile("Save Game/Plain.sav", std::string(body.begin(), body.end()));
  WriteFile("Save Game/Plain.DSC", ReadFile("Save Game/Played.DSC"));
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Plain"));
  EXPECT_TRUE(m_game->IsInPlay());
}

TEST_F(OrvaneSaveGamesTest, TheGameFileOfAnEmptyWorldStillHasItsHead)
{
  m_game->ClearWorld(false);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Empty", "label", false, nullptr));
  const std::string file = ReadFile("Save Game/Empty.sav");
  ASSERT_GT(file.size(), 8u);
  EXPECT_EQ(file.substr(0, 4), std::string("\xE9\x03\x00\x00", 4));
  const TBytes body = BodyOf("Empty");
  std::uint32_t stated = 0;
  // Puts the length together from byte 7 down to byte 4, as the lowest byte is stored first: 2C 01
  // 00 00 gives 0x012C, which is 300. The cast keeps a byte above 0x7F from being widened as a
  // negative char.
  for (int i = 3; i >= 0; --i) {
    stated = stated << 8 | static_cast<std::uint8_t>(file[4 + i]);
  }
  EXPECT_EQ(stated, body.size()) << "the length before compression";
}

TEST_F(OrvaneSaveGamesTest, OnlyAnotherMissionsSaveUnloadsTheModels)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\nMission Name=Outpost\r\n}\r\n");
  WriteFile("Levels/Mission 02/Mission 02.MDS", "CMissionDescription\r\n{\r\nMission Name=Refinery\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  // Missions count from 0 in the order of their folders: 0 is Outpost, 1 is Refinery. The save
  // made here therefore belongs to Outpost.
  State().GetMissionProgress().SetCurrentMission(0);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Outpost", "label", false, nullptr));
  m_game->clearings.clear();
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Outpost"));
  EXPECT_EQ(m_game->clearings, (std::vector<bool>{false})) << "the same mission keeps its models";
  // Now the running game is at Refinery while the save is of Outpost. The missions differ, so the
  // clearing must unload the models, and the load must bring the current mission back to 0.
  State().GetMissionProgress().SetCurrentMission(1);
  m_game->clearings.clear();
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Outpost"));
  EXPECT_EQ(m_game->clearings, (std::vector<bool>{true}));
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), 0);
}

TEST_F(OrvaneSaveGamesTest, ALoadEndsTheUsersPauseOnlyWhenItGoesAhead)
{
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Paused", "label", false, nullptr));
  m_game->GetRoles().GetPause().RequestPauseToggle();
  ASSERT_TRUE(m_game->GetRoles().GetPause().IsUserPaused());
  // There is no such save, so the load is refused. The pause may be lifted only once a load is
  // certain to go ahead, otherwise a mistaken choice would set a paused game running.
  EXPECT_FALSE(m_game->GetRoles().GetSaveGames().LoadGameFile("Missing"));
  EXPECT_TRUE(m_game->GetRoles().GetPause().IsUserPaused()) << "a refused load leaves the game as it was";
  EXPECT_TRUE(m_game->IsPaused());
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Paused"));
  EXPECT_FALSE(m_game->GetRoles().GetPause().IsUserPaused());
  EXPECT_FALSE(m_game->IsPaused());
}

TEST_F(OrvaneSaveGamesTest, ALoadTakesTheFolderItsListCameFromAndNoOther)
{
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Listed", "label", false, nullptr));
  std::filesystem::create_directories("Cache");
  // Moves the whole folder, so the usual place is empty afterwards. The plain load must fail
  // rather than search elsewhere, and only the load that names the folder finds the save.
  std::filesystem::rename("Save Game", "Cache/Save Game");
  EXPECT_FALSE(m_game->GetRoles().GetSaveGames().LoadGameFile("Listed"));
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Listed", "Cache/Save Game"));
  EXPECT_FALSE(m_game->GetRoles().GetSaveGames().LoadGameFile("Listed", "Cache")) << "only the list's folders";
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().DeleteSaveFiles("Listed", "Cache/Save Game"));
  EXPECT_FALSE(std::filesystem::exists("Cache/Save Game/Listed.sav"));
}

// The game reads its content from the data folder but keeps its saves beside
// the program: a save is written, listed, shown, loaded, numbered and
// deleted there, and one left under the data folder is none of the game's.
TEST_F(OrvaneSaveGamesTest, SavesLiveBesideTheProgramNotUnderTheDataFolder)
{
  std::filesystem::create_directory("Data");
  for (const char* folder : {"Models", "Textures", "Levels"}) {
    // The target of a relative link is read from the folder that holds the link, here Data, so it
    // needs the ".." to get back to the folders SetUp made.
    std::filesystem::create_directory_symlink(std::filesystem::path("..") / folder,
                                              std::filesystem::path("Data") / folder);
  }
  SetBaseFolder("Data");
  // SetUp has already opened files with the former base folder. Paths remembered from then would
  // bypass the new one, so they are dropped right after the change.
  ForgetResolvedPaths();

  CFrame picture;
  picture.Create(16, 12, 16);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Beside", "label", false, &picture));
  for (const char* file : {"Beside.sav", "Beside.DSC", "Beside.frm16"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(std::filesystem::exists(std::string("Save Game/") + file));
    EXPECT_FALSE(std::filesystem::exists(std::string("Data/Save Game/") + file));
  }
  // A whole save under the data folder, that would load were it looked for.
  for (const char* extension : {".sav", ".DSC"}) {
    WriteFile(std::string("Data/Save Game/Stray") + extension, ReadFile(std::string("Save Game/Beside") + extension));
  }
  CSaveGameTable list;
  ASSERT_EQ(list.Fill(), 1) << "the stray save under the data folder is not listed";
  EXPECT_STREQ(list.GetEntryName(0), "Beside");
  ASSERT_NE(list.GetDescription(0), nullptr);
  EXPECT_STREQ(list.GetDescription(0)->GetMissionDesc(), "label");
  const std::unique_ptr<CFrame> thumbnail = SaveGameScreen::LoadThumbnail(list.GetFolder(), "Beside");
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetWidth(), 16);
  EXPECT_EQ(MakeNewSaveName(), "SaveGame00");
  // The content does not matter: a file of that name is enough to make the number count as used.
  WriteFile("Save Game/SaveGame00.sav", "taken");
  EXPECT_EQ(MakeNewSaveName(), "SaveGame01") << "numbered against the games beside the program";

  EXPECT_FALSE(m_game->GetRoles().GetSaveGames().LoadGameFile("Stray"));
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Beside"));
  EXPECT_TRUE(m_game->IsInPlay());
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().DeleteSaveFiles("Beside"));
  for (const char* file : {"Save Game/Beside.sav", "Save Game/Beside.DSC", "Save Game/Beside.frm16"}) {
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
  }
  EXPECT_TRUE(std::filesystem::exists("Data/Save Game/Stray.sav")) << "the data folder is left alone";
}

TEST_F(OrvaneSaveGamesTest, AGameSavedAndLoadedIsTheSameGame)
{
  PlayAWhile();
  const std::string before = StateText(State());
  ASSERT_EQ(State().GetSelections().GetSelectedCount(0), 1);
  ASSERT_EQ(State().GetSelections().GetSelectedCount(1), 1);
  const std::vector<std::string> parts = FoundParts();
  // All five names FoundParts looks for. Without this check two equally incomplete lists would
  // count as a successful round trip.
  ASSERT_EQ(parts.size(), 5u);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Round", "Round trip", false, nullptr));

  // Another game in between: the load must replace it whole.
  m_game->ClearWorld(false);
  ASSERT_TRUE(m_game->StartNewGame(0, "Patrol", "$0,0", nullptr));
  // Points the save does not hold. Should anything of this second game survive the load, the state
  // text below would differ from the one taken before the save.
  State().GetMissionProgress().AddScore(7);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Round"));

  EXPECT_TRUE(m_game->IsInPlay());
  EXPECT_EQ(FoundParts(), parts);
  EXPECT_EQ(StateText(State()), before) << "all 23 properties of the live state";
  COrvaneSaveData& state = State();
  ASSERT_EQ(state.GetCurrentTeam().size(), 2u);
  // Compares pointers, not names: the loaded state has to refer to the very parts of the loaded
  // map. A state that reads back with the right text but points at other objects fails here.
  EXPECT_EQ(state.GetCurrentTeam()[0], m_game->FindPartByName("Sentry"));
  EXPECT_EQ(state.GetSelections().GetSelected(0, 1), m_game->FindPartByName("Scout"));
  EXPECT_TRUE(state.GetDiscovery().IsItemDiscovered(2));
  EXPECT_TRUE(state.IsBanterUsed(3));

  // A loaded game is saved as it was loaded: every listener link the
  // running game had is joined again.
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Again", "Round trip", false, nullptr));
  // The inflated bodies are compared rather than the files, so a difference would show as readable
  // text.
  const TBytes first = BodyOf("Round");
  const TBytes second = BodyOf("Again");
  EXPECT_EQ(std::string(second.begin(), second.end()), std::string(first.begin(), first.end()))
      << "saving the loaded game again gives the same body";
  // The loaded state hears of its members' ends: a member that dies leaves
  // the selection it was in.
  m_game->FindPartByName("Scout")->Die();
  EXPECT_EQ(state.GetSelections().GetSelectedCount(1), 0);
}

// The save and load screens hide the playfield while they are open: a game
// saved and loaded through them is still a game in play.
TEST_F(OrvaneSaveGamesTest, AGameSavedAndLoadedBehindTheScreensIsTheSameGame)
{
  PlayAWhile();
  const std::string before = StateText(State());
  const std::vector<std::string> parts = FoundParts();
  m_game->GetRoles().GetSaveGames().SetPlayfieldShown(false);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Named", "By the gate", false, nullptr));
  m_game->GetRoles().GetSaveGames().SetPlayfieldShown(true);
  CSaveGameDescription description;
  LoadOrCreateDescription(description, "Save Game", "Named", false, kOpenDiskFirst);
  // The hidden playfield must not make the save count as one between missions: its load would then
  // continue the flow instead of restoring the world.
  EXPECT_TRUE(description.IsInGame());

  m_game->ClearWorld(false);
  ASSERT_TRUE(m_game->StartNewGame(0, "Patrol", "$0,0", nullptr));
  m_game->GetRoles().GetSaveGames().SetPlayfieldShown(false);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().LoadGameFile("Named"));
  m_game->GetRoles().GetSaveGames().SetPlayfieldShown(true);
  EXPECT_TRUE(m_game->IsInPlay());
  EXPECT_EQ(FoundParts(), parts);
  EXPECT_EQ(StateText(State()), before);
}

TEST_F(OrvaneSaveGamesTest, ASaveBetweenMissionsAndAnOldSaveContinueTheFlowAtTheirMission)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\nMission Name=Outpost\r\n}\r\n");
  WriteFile("Levels/Mission 02/Mission 02.MDS", "CMissionDescription\r\n{\r\nMission Name=Refinery\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Between", "label", false, nullptr));
  const std::string game = ReadFile("Save Game/Between.sav");
  // One load with a description written by hand: what the load answers, the codes the flow was
  // given and the mission that is current afterwards.
  struct SCase {
    const char* what;
    const char* keys;
    bool answer;
    std::vector<int> flowSteps;
    int currentMission;
  };
  // Refinery is mission 1. A save in play leaves the current mission at 0 although its description
  // names Refinery, and the flow is not touched. A save between missions, or one of version 1 even
  // if marked as in play, makes mission 1 current and hands the flow one step. An old save whose
  // mission is unknown is refused and changes neither.
  const std::vector<SCase> cases = {
      {"saved in play", "Is In Game=1\r\nMission Name=Refinery\r\n", true, {}, 0},
      {"saved between missions", "Is In Game=0\r\nMission Name=Refinery\r\n", true, {9}, 1},
      {"an old save of a known mission", "Version=1\r\nIs In Game=1\r\nMission Name=Refinery\r\n", true, {9}, 1},
      {"an old save of an unknown mission", "Version=1\r\nMission Name=Quarry\r\n", false, {}, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("Save Game/Between.sav", game);
    WriteFile("Save Game/Between.DSC", std::string("CSaveGameDescription\r\n{\r\n") + c.keys + "}\r\n");
    // Both are put back before each load, or the mission 1 and the step recorded by one case would
    // still be there in the next.
    State().GetMissionProgress().SetCurrentMission(0);
    m_game->flowSteps.clear();
    EXPECT_EQ(m_game->GetRoles().GetSaveGames().LoadGameFile("Between"), c.answer);
    EXPECT_EQ(m_game->flowSteps, c.flowSteps);
    EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), c.currentMission);
  }
}

TEST_F(OrvaneSaveGamesTest, TheStartSaveReusesTheNameOfItsLabel)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\nMission Name=Outpost\r\n}\r\n");
  WriteFile("Levels/Mission 02/Mission 02.MDS", "CMissionDescription\r\n{\r\nMission Name=Refinery\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  State().GetMissionProgress().SetCurrentMission(1);
  // The label is the given word, the mission's two-digit number counted from 1, and its name:
  // mission index 1 becomes "Mission 02: Refinery".
  const std::string label = m_game->GetRoles().GetSaveGames().MakeAutoSaveLabel("Start");
  EXPECT_EQ(label, "Start -- Mission 02: Refinery");
  EXPECT_EQ(m_game->GetRoles().GetSaveGames().MakeAutoSaveLabel("Quick"), "Quick -- Mission 02: Refinery");
  WriteFile("Save Game/SaveGame00.sav", "game");
  WriteFile("Save Game/SaveGame00.DSC", "CSaveGameDescription\r\n{\r\nMission Desc=" + label + "\r\n}\r\n");
  WriteFile("Save Game/SaveGame00.frm16", "an old thumbnail");
  // Has no description, so it can match no label, yet its name is taken. A label that is found
  // nowhere therefore gets SaveGame02, the first number after 00 and 01.
  WriteFile("Save Game/SaveGame01.sav", "game");
  // A quick save of the same label is never the start save's slot.
  WriteFile("Save Game/QuickSave.sav", "game");
  WriteFile("Save Game/QuickSave.DSC",
            "CSaveGameDescription\r\n{\r\nMission Desc=" + label + "\r\nIs Quick Save=1\r\n}\r\n");
  const std::string slot = m_game->GetRoles().GetSaveGames().FindSaveSlotFor(label.c_str());
  EXPECT_EQ(slot, "SaveGame00");
  EXPECT_EQ(ReadFile("Save Game/SaveGame00.sav"), "game") << "kept until the new save replaces it";
  m_game->ClearWorld(false); // the start save comes before play
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile(slot.c_str(), label.c_str(), false, nullptr));
  EXPECT_NE(ReadFile("Save Game/SaveGame00.sav"), "game");
  EXPECT_FALSE(std::filesystem::exists("Save Game/SaveGame00.frm16")) << "no thumbnail of the old save is left";
  EXPECT_EQ(m_game->GetRoles().GetSaveGames().FindSaveSlotFor("Start -- Mission 01: Outpost"), "SaveGame02")
      << "the first free name";
  // Saved again at the start of the same mission: the same name.
  EXPECT_EQ(m_game->GetRoles().GetSaveGames().FindSaveSlotFor(label.c_str()), "SaveGame00");
}

TEST_F(OrvaneSaveGamesTest, AFailedWriteLeavesThePreviousSaveWhole)
{
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Slot", "First", false, nullptr));
  const std::string game = ReadFile("Save Game/Slot.sav");
  const std::string description = ReadFile("Save Game/Slot.DSC");
  // Changes the game after the first save. Were the second save to get through, even in part, its
  // files would differ from the ones kept above.
  PlayAWhile();
  {
    // Stands in for a full disk: a file cannot grow beyond 64 bytes, far less than a saved game
    // needs. The limit ends with this block, before the files are looked at.
    CFileSizeLimitScope fullDisk(64);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_game->GetRoles().GetSaveGames().SaveGameFile("Slot", "Second", false, nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved as \"Slot\""), std::string::npos)
        << "the failure is logged with the save's name";
  }
  EXPECT_EQ(ReadFile("Save Game/Slot.sav"), game);
  EXPECT_EQ(ReadFile("Save Game/Slot.DSC"), description);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator("Save Game")) {
    left.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no set order, so the names are sorted before they
  // are compared with the list.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Slot.DSC", "Slot.sav"})) << "no temporary file is left";
}

TEST_F(OrvaneSaveGamesTest, NamesOutsideTheSaveFolderAreRefused)
{
  // A file that the first name would reach if it were followed out of the save folder. Its
  // survival shows that the delete was refused, which a missing file could not show.
  WriteFile("Outside.sav", "x");
  // A step up, an absolute path, a folder below the save folder and no name at all: saving,
  // loading and deleting each have to refuse all four.
  for (const char* name : {"../Outside", "/tmp/Outside", "Sub/Slot", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(m_game->GetRoles().GetSaveGames().SaveGameFile(name, "label", false, nullptr));
    EXPECT_FALSE(m_game->GetRoles().GetSaveGames().LoadGameFile(name));
    EXPECT_FALSE(m_game->GetRoles().GetSaveGames().DeleteSaveFiles(name));
  }
  EXPECT_TRUE(std::filesystem::exists("Outside.sav"));
  EXPECT_TRUE(m_game->IsInPlay());
}

TEST_F(OrvaneSaveGamesTest, AThumbnailIsWrittenAtTheScreenDepthAndDeletedWithTheSave)
{
  CFrame thumbnail;
  thumbnail.Create(16, 12, 16);
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Gone", "label", false, &thumbnail));
  EXPECT_TRUE(std::filesystem::exists("Save Game/Gone.frm16"));
  CFileHandle file;
  ASSERT_TRUE(file.Open("Save Game/Gone.frm16", kOpenRead));
  CFrame read;
  EXPECT_TRUE(read.ReadFrameFile(file));
  EXPECT_EQ(read.GetWidth(), 16);
  // Closed before the delete, because some systems do not remove a file that is still open.
  file.Close();
  EXPECT_TRUE(m_game->GetRoles().GetSaveGames().DeleteSaveFiles("Gone"));
  for (const char* file : {"Save Game/Gone.sav", "Save Game/Gone.DSC", "Save Game/Gone.frm16"}) {
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
  }
}

// Each damaged save: the answer, and whether the running game is still the
// one it was (found before play is left) or out of play (found after).
TEST_F(OrvaneSaveGamesTest, DamagedSavesFailCleanly)
{
  PlayAWhile();
  ASSERT_TRUE(m_game->GetRoles().GetSaveGames().SaveGameFile("Good", "label", false, nullptr));
  const std::string before = StateText(State());
  const std::vector<std::string> partsBefore = FoundParts();
  const std::string good = ReadFile("Save Game/Good.sav");
  const TBytes body = BodyOf("Good");
  const std::string bodyText(body.begin(), body.end());
  // Packs a text as a save and then overwrites bytes 4 to 7 of the head with the stated length,
  // low byte first: 0x7FFFFFF0 is stored as F0 FF FF 7F. The compressed data stays valid, so a
  // case can lie about the length alone or, given the true one, test the text alone.
  const auto packed = [](const std::string& text, std::int32_t stated) {
    TBytes file;
    EXPECT_TRUE(CSaveGameFile::Encode(reinterpret_cast<const std::uint8_t*>(text.data()),
                                      static_cast<std::uint32_t>(text.size()), file));
    for (int i = 0; i < 4; ++i) {
      file[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(stated) >> (8 * i));
    }
    return std::string(file.begin(), file.end());
  };
  const auto len = [](const std::string& text) { return static_cast<std::int32_t>(text.size()); };
  std::string corrupt = good;
  // Starts beyond the eight bytes of head and stops short of the end, so the damage lies within
  // the compressed data. An exclusive or with a value other than zero changes each byte it meets.
  for (std::size_t i = 20; i < corrupt.size() - 20; i += 11) {
    corrupt[i] = static_cast<char>(corrupt[i] ^ 0x33);
  }
  const std::string cutBody = bodyText.substr(0, bodyText.size() / 2);
  // The class name has 12 letters and its line break 2 characters, so 14 keeps exactly the first
  // line. What follows is an opened object with a value that cannot be read and no end.
  const std::string garbledBody = bodyText.substr(0, bodyText.find("CLayerHolder") + 14) + "{\r\n\tLayers=@@@\r\n";
  // The body with its first "from" turned into "to"; the location of the
  // list of referenced objects, which follows, moves with the change.
  const auto changed = [&bodyText](const std::string& from, const std::string& to) {
    std::string text = bodyText;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation does not leave the lambda by itself, and replacing at npos would
    // throw. The text is returned unchanged, so the other cases still run.
    if (at == std::string::npos) {
      return text;
    }
    text.replace(at, from.size(), to);
    const std::string key = "Referenced Object List Location=0x";
    const std::size_t value = text.find(key) + key.size();
    // Moves the location by the growth of the text: a count going from 3 to 99999999 adds 7, so
    // 0x1000 becomes 0x1007. A shorter text works too: the difference wraps around as an unsigned
    // value, and the sum wraps back, so 5 characters less give 0x0FFB. This holds only for changes
    // that lie before the list.
    const auto location = std::stoul(text.substr(value, 8), nullptr, 16) + to.size() - from.size();
    char hex[9];
    // Always eight digits, as in the original text, so writing the location back moves nothing;
    // the ninth char is for the closing zero.
    std::snprintf(hex, sizeof hex, "%08lX", location);
    return text.replace(value, 8, hex);
  };
  // Damage below the holder's first lines, which a load checks before play
  // is left.
  const std::size_t framed = bodyText.find("Object ID=");
  ASSERT_NE(framed, std::string::npos);
  // Each digit is replaced by one digit, so the length stays and the location in the lines above
  // "Object ID=" remains true. The load gets past those lines and meets the bad numbers further
  // down.
  std::string nines = bodyText;
  std::replace_if(
      nines.begin() + static_cast<std::ptrdiff_t>(framed), nines.end(), [](char c) { return c >= '0' && c <= '9'; },
      '9');
  std::string flipped = bodyText;
  for (std::size_t i = framed; i < flipped.size(); i += 97) {
    flipped[i] = static_cast<char>(flipped[i] ^ 0x04);
  }
  // The new name is as long as the old one and differs in its last letter, so the class name is
  // the only thing wrong with this body.
  const std::string unknownPart = changed("=CEntityOverlayWalking\r\n", "=CEntityOverlayWalkinX\r\n");
  const std::string unknownState = changed("Info String=CSlowText\r\n", "Info String=CSlowTexX\r\n");
  // The class put in is a real one that the game can create, but it is no objective. This tests
  // the check of the kind, apart from the check for unknown names above.
  const std::string swapped = changed("Objective=CStandardMissionObjective\r\n", "Objective=CSaveGameDescription\r\n");
  const std::string renamedHolder = changed("CLayerHolder\r\n", "CLayerHoldeX\r\n");
  const std::string hugeCount =
      changed("Item Count=3\r\n\t\tIs Discovered", "Item Count=99999999\r\n\t\tIs Discovered");
  // The number 0x0000000F is the one this saved game gives to a team member. If the map or
  // PlayAWhile changes the numbering, the search fails and "changed" reports it.
  const std::string farReference = changed("Team Member=0x0000000F", "Team Member=0x7FFFFFF0");
  // The array was saved empty. It now claims one entry, and that entry names a member that does
  // not exist.
  const std::string nobodyInSlot = changed("Current Team Member=Array\r\n\t{\r\n\t\tItem Count=0\r\n",
                                           "Current Team Member=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\t"
                                           "Current Team Member=99999\r\n");
  const std::string outsideMap = changed("Position X=96\r\n", "Position X=99999\r\n");
  struct SCase {
    const char* what;
    std::string game;
    const char* description; // null: no description file
    bool answer;
    const char* says; // part of the line on screen and in the log
  };
  // The table below keeps pointers into this string, so it has to stay unchanged and alive until
  // the loop has ended.
  const std::string ok = "CSaveGameDescription\r\n{\r\nIs In Game=1\r\n}\r\n";
  const std::vector<SCase> cases = {
      {"a header cut short", good.substr(0, 6), ok.c_str(), false, ""},
      {"raw length 0", packed(bodyText, 0), ok.c_str(), false, ""},
      {"a raw length far beyond the data", packed(bodyText, 0x7FFFFFF0), ok.c_str(), false, ""},
      {"a stream that inflates shorter than stated", packed(bodyText, len(bodyText) + 1), ok.c_str(), false, ""},
      {"a stream that inflates longer than stated", packed(bodyText, len(bodyText) - 1), ok.c_str(), false, ""},
      {"a corrupt stream", corrupt, ok.c_str(), false, ""},
      {"a body that is not object text", packed("Hello, world\r\n", 14), ok.c_str(), false, "no saved game"},
      {"a plain file that is not object text", "just some text", ok.c_str(), false, ""},
      {"an empty game file", "", ok.c_str(), false, ""},
      {"no game file", "<none>", ok.c_str(), false, "cannot be read"},
      {"a body cut in half", packed(cutBody, len(cutBody)), ok.c_str(), false, ""},
      {"a body garbled after its first lines", packed(garbledBody, len(garbledBody)), ok.c_str(), false, ""},
      {"a part of an unknown class", packed(unknownPart, len(unknownPart)), ok.c_str(), false,
       "unknown class \"CEntityOverlayWalkinX\""},
      {"a state object of an unknown class", packed(unknownState, len(unknownState)), ok.c_str(), false, "CSlowTexX"},
      {"a class where another belongs", packed(swapped, len(swapped)), ok.c_str(), false, "CSaveGameDescription"},
      {"a renamed holder", packed(renamedHolder, len(renamedHolder)), ok.c_str(), false, "no saved game"},
      {"a count out of range", packed(hugeCount, len(hugeCount)), ok.c_str(), false, ""},
      {"a reference out of range", packed(farReference, len(farReference)), ok.c_str(), false, "refers to objects"},
      {"a team slot naming nobody", packed(nobodyInSlot, len(nobodyInSlot)), ok.c_str(), false, "roster"},
      {"a part outside its map", packed(outsideMap, len(outsideMap)), ok.c_str(), false, "outside its map"},
      {"every number nines", packed(nines, len(nines)), ok.c_str(), false, ""},
      {"bits flipped in the body", packed(flipped, len(flipped)), ok.c_str(), false, ""},
      {"a description of another class", good, "CLayerHolder\r\n{\r\n}\r\n", false, "no description"},
      {"no description", good, nullptr, false, "no description"},
      {"an unknown mission", good, "CSaveGameDescription\r\n{\r\nIs In Game=1\r\nMission Name=Quarry\r\n}\r\n", false,
       "mission is not known"},
      {"a mission-less save between missions", good, "CSaveGameDescription\r\n{\r\nIs In Game=0\r\n}\r\n", false,
       "mission is not known"},
      {"a plain, uncompressed body", bodyText, ok.c_str(), true, ""},
  };
  // All cases run one after another on the same game, so harm done by one refused load would also
  // show in the cases after it.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The files of the case before are removed, or a case without a game file or without a
    // description would find the previous ones. Removing a file that is not there is no error.
    std::filesystem::remove("Save Game/Bad.sav");
    std::filesystem::remove("Save Game/Bad.DSC");
    if (c.game != "<none>") {
      WriteFile("Save Game/Bad.sav", c.game);
    }
    if (c.description != nullptr) {
      WriteFile("Save Game/Bad.DSC", c.description);
    }
    // Blanks the line on screen, so that the message checked below must come from this load and
    // not from the case before.
    m_game->GetRoles().GetOverlays().ShowStatusText("", 0.0f);
    EXPECT_EQ(m_game->GetRoles().GetSaveGames().LoadGameFile("Bad"), c.answer);
    // Either way the game in play is the one saved: the good save's or the
    // running game put back whole.
    EXPECT_TRUE(m_game->IsInPlay());
    EXPECT_EQ(FoundParts(), partsBefore);
    // Compared as a plain condition, so a difference does not print two whole states for each
    // failing case.
    EXPECT_TRUE(StateText(State()) == before) << "the live state as it was";
    const std::string line = m_game->GetRoles().GetOverlays().GetStatusText();
    if (!c.answer) {
      EXPECT_EQ(line.rfind("\"Bad\" not loaded: ", 0), 0u) << line;
      // An empty text is found at the start of any line, so the cases without one check only the
      // form of the message, not its reason.
      EXPECT_NE(line.find(c.says), std::string::npos) << line;
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "one line";
    }
  }
}

} // namespace
