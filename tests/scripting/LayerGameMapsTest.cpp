// The layer game's layers and maps: map paths, the layer holder, spawn
// points, the player list, saved games and the preparation of loaded parts.

#include "entities/EntityAnimated.h"
#include "kit/entities/LayerGameTestSupport.h"

#include "ai/devices/DoorAI.h"
#include "ai/patrol/OldBadPatrolAI.h"
#include "core/ContentLog.h"
#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "kernel/Action.h"
#include "kernel/map/SortList2D.h"
#include "rules/DeathBehaviorList.h"
#include "scripting/triggers/SpawnPointAI.h"
#include "world/LayerHolder.h"
#include "world/PlayerListHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Counts the runs of a spawn point's action.
class CCountingSpawnAction : public CAction
{
  DECLARE_PERSISTENT(CCountingSpawnAction)
public:
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*) override
  {
    ++s_runs;
    return true;
  }
  // Static because the spawn point's AI holds the action. The count carries over between tests, so
  // a test sets it to 0 before it counts.
  static inline int s_runs = 0;
};

IMPLEMENT_PERSISTENT(CCountingSpawnAction, 1.0f, CAction)

void CCountingSpawnAction::DeclareProperties(CPropertyBuilder<CCountingSpawnAction>&) {}

namespace
{

// Fixture with a fresh game and one player for each test. Tests write a map file, load it through
// the game and look at the layers, or send the game's state through WriteSave and ReadSave, which
// work on bytes in memory instead of a file.
class LayerGameMapsTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_game = std::make_unique<CTestLayerGame>();
    m_game->GetPlayerViewTable()->AddPlayer(0);
  }

  void TearDown() override
  {
    // The game is dropped here and not left to the fixture's destructor, so that it is gone before
    // the base fixture cleans up.
    m_game.reset();
    CFileTest::TearDown();
  }

  // An entity of the rock model, filed in the layer.
  CEntityBase* PlaceRock(CLayer* layer, const char* name, float x, float y)
  {
    auto* rock = new CEntityBase();
    rock->SetName(name);
    // Model numbers follow the order of the model table, starting at 1 for the rock.
    rock->SetModel(1);
    rock->SetPosition(x, y);
    EXPECT_TRUE(layer->AddPart(rock));
    return rock;
  }

  std::string WriteSave(bool binary)
  {
    CTextObjectFile file;
    file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false);
    EXPECT_TRUE(m_game->WriteSaveGame(file, binary));
    file.FinishReferences();
    return ContentOf(file);
  }

  // Returns the game's own result, so a test can expect a damaged save to be refused.
  bool ReadSave(const std::string& bytes, bool binary)
  {
    CTextObjectFile file;
    file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
    return m_game->ReadSaveGame(file, binary);
  }

  // Declared before the game, so it is in place before the game is made and still there when the
  // game goes.
  CScreenDepthScope m_screen{16};
  std::unique_ptr<CTestLayerGame> m_game;
};

TEST_F(LayerGameMapsTest, MapPathsLieInLevelsWithTheMapExtension)
{
  struct SCase {
    const char* name;
    const char* path;
  };
  const SCase cases[] = {
      {"Mission1", "Levels/Mission1.qop"},
      {"Mission1.txt", "Levels/Mission1.qop"},
      {"Base.old.qop", "Levels/Base.old.qop"},
  };
  // Only the ".txt" gives way to the map extension. A name that already ends in ".qop" gets no
  // second one, and the other dot in "Base.old.qop" stays.
  for (const SCase& c : cases) {
    std::string path;
    m_game->MakeMapPath(c.name, nullptr, path);
    EXPECT_EQ(path, c.path) << c.name;
  }
}

TEST_F(LayerGameMapsTest, LayersAreFoundByFileNameWithoutCaseOrExtension)
{
  auto* layer = new CLayer();
  layer->SetPartialFileName("Base Camp");
  m_game->AddLayer(layer);
  EXPECT_EQ(m_game->FindLayerByFileName("BASE CAMP.qop"), layer);
  EXPECT_EQ(m_game->FindLayerByFileName("base camp"), layer);
  // The whole name has to match; the beginning of one is not enough.
  EXPECT_EQ(m_game->FindLayerByFileName("Base"), nullptr);
}

// The first two layers take slots 0 and 1, and adding the first again leaves the count at 2.
// Removing it empties slot 0, which the third layer takes, while the second keeps index 1. Indices
// held elsewhere therefore stay good when another layer goes.
TEST_F(LayerGameMapsTest, AddLayerKeepsHeldLayersAndFillsTheFirstEmptySlot)
{
  auto* first = new CLayer();
  auto* second = new CLayer();
  m_game->AddLayer(first);
  m_game->AddLayer(second);
  m_game->AddLayer(first);
  EXPECT_EQ(m_game->GetLayerHolder().GetCount(), 2);
  // Remove only takes the layer out of its slot. The caller owns it from then on and has to delete
  // it.
  m_game->GetLayerHolder().Remove(first);
  delete first;
  auto* third = new CLayer();
  m_game->AddLayer(third);
  EXPECT_EQ(m_game->GetLayerIndex(third), 0);
  EXPECT_EQ(m_game->GetLayerIndex(second), 1);
}

TEST_F(LayerGameMapsTest, TheGamesLayersRunInItsContextFromTheirFirstPartOn)
{
  CLayer loose;
  EXPECT_EQ(loose.GetGameContext(), nullptr) << "a layer of no game";
  auto* added = new CLayer();
  m_game->AddLayer(added);
  EXPECT_EQ(added->GetGameContext(), m_game.get());
  m_game->GetLayerHolder().Remove(added);
  delete added;

  WriteTestMap("First");
  // LoadLayer returns a layer the game does not hold yet, so the context is checked before
  // AddLayer could have set it.
  CLayer* loaded = m_game->LoadLayer("First", nullptr);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetGameContext(), m_game.get()) << "before the game holds it";
  m_game->AddLayer(loaded);

  const std::string saved = WriteSave(false);
  ASSERT_TRUE(ReadSave(saved, false));
  ASSERT_NE(m_game->GetLayerHolder().GetAt(0), nullptr);
  // The holder is asked again because the layer to check is the one made by reading the save, not
  // the one loaded from the map.
  EXPECT_EQ(m_game->GetLayerHolder().GetAt(0)->GetGameContext(), m_game.get()) << "read from a saved game";
}

// The rows build on each other. "$0,0" is a position, so the centre lands on the offset (5, 7).
// "start" finds the part "Start" regardless of case and adds the offset to its centre. "Nowhere"
// matches nothing, so the mover stays where the second row put it.
TEST_F(LayerGameMapsTest, SpawnPointsPlaceTheCentreAndRunTheirSpawnAI)
{
  WriteTestMap("Spawn");
  CLayer* layer = m_game->LoadLayerForAllPlayers("Spawn", nullptr);
  ASSERT_NE(layer, nullptr);
  CEntityBase* start = PlaceRock(layer, "Start", 300, 200);
  auto* ai = new CSpawnPointAI();
  ai->SetSpawnAction(new CCountingSpawnAction());
  CCountingSpawnAction::s_runs = 0;
  start->AddAI(ai);
  CEntityBase* mover = PlaceRock(layer, "Mover", 50, 50);
  const SFloatPair offset{5, 7};
  struct SCase {
    const char* spawn;
    SFloatPair centre;
  };
  SFloatPair startCentre;
  start->GetCenter(startCentre);
  const SCase cases[] = {
      {"$0,0", {5, 7}},
      {"start", {startCentre.x + 5, startCentre.y + 7}},
      {"Nowhere", {startCentre.x + 5, startCentre.y + 7}}, // stays where it was
  };
  for (const SCase& c : cases) {
    m_game->PlaceAtSpawnPoint(mover, layer, c.spawn, &offset);
    SFloatPair centre;
    mover->GetCenter(centre);
    EXPECT_NEAR(centre.x, c.centre.x, 0.5f) << c.spawn;
    EXPECT_NEAR(centre.y, c.centre.y, 0.5f) << c.spawn;
  }
  // Only the row that found the spawn point runs its action; a plain position and an unknown name
  // run none.
  EXPECT_EQ(CCountingSpawnAction::s_runs, 1);
}

TEST_F(LayerGameMapsTest, ADeletedCharacterLeavesThePlayerListALeavingOneStays)
{
  CPlayerListHolder& list = m_game->GetPlayerListHolder();
  auto* first = new CEntityAnimated();
  auto* second = new CEntityAnimated();
  list.AddPart(first);
  list.AddPart(second);
  // The message alone does not take the character off the list; its deletion does.
  first->Broadcast("Leaving Scope");
  EXPECT_EQ(list.GetCount(), 2u);
  delete first;
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.GetAt(0), second);
  EXPECT_EQ(m_game->GetFirstPlayerCharacter(), second);
  // An index past the end is ignored, so the one entry is still there for the next call to remove.
  list.RemoveAt(5);
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCount(), 0u);
  // The list does not own its characters, so one taken off it still has to be deleted here.
  delete second;
}

// The parameter chooses the format: true for binary, false for text.
class SavedGameTest : public LayerGameMapsTest, public testing::WithParamInterface<bool>
{
};

TEST_P(SavedGameTest, AnEmptySlotReadsBackWithTheSameIndicesAndWritesTheSameBytes)
{
  const bool binary = GetParam();
  WriteTestMap("First");
  WriteTestMap("Second");
  // Set before the new game starts, so that the game has a player character for the save to carry.
  m_game->makeCharacters = true;
  ASSERT_TRUE(m_game->StartNewGame(1, "First", "$0,0", nullptr));
  // The filler takes slot 1 and pushes the next layer to slot 2. Removing the filler leaves a gap
  // between two held layers, which the save must keep for the indices to stay right.
  CLayer* filler = m_game->LoadLayer("Second", nullptr);
  m_game->AddLayer(filler);
  m_game->AddLayer(m_game->LoadLayer("Second", nullptr));
  m_game->GetLayerHolder().Remove(filler);
  delete filler;

  const std::string saved = WriteSave(binary);
  ASSERT_TRUE(ReadSave(saved, binary));
  CLayerHolder& holder = m_game->GetLayerHolder();
  // The count includes the empty slot: two layers and one gap make 3.
  ASSERT_EQ(holder.GetCount(), 3);
  ASSERT_NE(holder.GetAt(0), nullptr);
  EXPECT_EQ(holder.GetAt(1), nullptr);
  ASSERT_NE(holder.GetAt(2), nullptr);
  EXPECT_STREQ(holder.GetAt(0)->GetPartialFileName(), "First");
  EXPECT_STREQ(holder.GetAt(2)->GetPartialFileName(), "Second");
  EXPECT_TRUE(m_game->IsInPlay());
  EXPECT_EQ(m_game->GetActiveLayer(), holder.GetAt(0));
  ASSERT_EQ(m_game->GetPlayerListHolder().GetCount(), 1u);
  CLayerPart* character = m_game->GetFirstPlayerCharacter();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->GetLayer(), holder.GetAt(0));
  // Writing again and comparing the bytes also catches lost or reordered state that the checks
  // above do not look at.
  EXPECT_EQ(WriteSave(binary), saved);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, SavedGameTest, testing::Bool());

// Global because the log sinks below capture nothing. The lines outlast a test, so each user
// clears them before it sets its sink.
std::vector<std::string> g_logLines;

// Saved games load during play: a layer of another class fails the load with
// one log line instead of ending the game.
TEST_F(LayerGameMapsTest, ALayerOfAnotherClassInASavedGameFailsTheLoad)
{
  g_logLines.clear();
  SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
  // A well-formed holder whose layer slot names a class that exists but is no layer, so the load
  // fails on the type and not on the syntax.
  const std::string text = "CLayerHolder\r\n{\r\n\tCurrent Active Layer=0\r\n\tLayer=CSortList2D\r\n\t{\r\n\t\tX=1\r\n"
                           "\t}\r\n}\r\n";
  EXPECT_FALSE(ReadSave(text, false));
  EXPECT_EQ(m_game->GetLayerHolder().GetCount(), 0);
  ASSERT_EQ(g_logLines.size(), 1u);
  EXPECT_NE(g_logLines[0].find("was not loaded: Invalid class type: Tried to use a CSortList2D for a Layer"),
            std::string::npos)
      << g_logLines[0];
}

// A map whose bytes name a class nobody knows, or a list value no list holds,
// fails its load with one log line; the layers in play stay as they were.
TEST_F(LayerGameMapsTest, ADamagedMapFailsItsLoadAndTheGameStaysAsItWas)
{
  WriteTestMap("First");
  ASSERT_TRUE(m_game->StartNewGame(0, "First", "$0,0", nullptr));
  const int layers = m_game->GetLayerHolder().GetCount();
  const std::string good = ReadFile("Levels/First.qop");
  // Works on a fresh copy of the good map, so each case carries one damage only. If the text to
  // replace is missing, the expectation fails and the copy comes back unchanged.
  const auto damaged = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The first case gives a class name of 7 + 2 + 300 = 309 characters, two of them unprintable.
  // The B's are a separate string because, in the same literal, they would be read as further hex
  // digits of the escape.
  const std::string cases[] = {
      damaged("=CEntityBase", "=CEntity\x01\x7f" + std::string(300, 'B')),
      damaged("Level Part=CEntityBase", "Level Part=CNoSuchPart"),
  };
  for (const std::string& text : cases) {
    g_logLines.clear();
    SetContentLogSink([](const char* line) { g_logLines.emplace_back(line); });
    WriteFile("Levels/Damaged.qop", text);
    EXPECT_EQ(m_game->LoadLayer("Damaged", nullptr), nullptr);
    EXPECT_EQ(m_game->GetLayerHolder().GetCount(), layers);
    ASSERT_EQ(g_logLines.size(), 1u);
    EXPECT_NE(g_logLines[0].find("Damaged.qop\" was not loaded: FATAL ERROR!: Tried to new an unknown ClassType"),
              std::string::npos)
        << g_logLines[0];
    // Keeps the log line bounded even when the damaged class name alone is over 300 characters
    // long.
    EXPECT_LT(g_logLines[0].size(), 400u);
  }
}

TEST_F(LayerGameMapsTest, ADamagedBinaryHolderFailsAndAnOutOfRangeActiveLayerNamesNone)
{
  WriteTestMap("First");
  ASSERT_TRUE(m_game->StartNewGame(0, "First", "$0,0", nullptr));
  // Taken before the indices are changed, so these bytes still hold active index 0, which the
  // search further down relies on.
  std::string saved = WriteSave(true);
  // Index 7 lies past the held layers. The save is still accepted, and the player's view then
  // names no layer, which is -1.
  m_game->GetPlayerViewTable()->GetAt(0)->layerIndex = 7;
  m_game->GetLayerHolder().SetActiveLayerIndex(7);
  const std::string pointingAway = WriteSave(true);
  ASSERT_TRUE(ReadSave(pointingAway, true));
  EXPECT_EQ(m_game->GetPlayerViewTable()->GetAt(0)->layerIndex, -1);

  // The slot count follows the active index; a huge count is damage.
  const std::size_t countAt = saved.find(std::string("\x00\x00\x00\x00\x01\x00\x00\x00\x01", 9));
  // The pattern is four zero bytes for active index 0, then 1 as a little-endian count, then one
  // more byte. Its length is given because the zero bytes would otherwise end the string.
  ASSERT_NE(countAt, std::string::npos);
  // The count sits at bytes 4 to 7 of the match. FF in the lowest and 7F in the highest make it
  // 0x7F0000FF, over two billion and still positive as a signed number.
  saved[countAt + 4] = '\xFF';
  saved[countAt + 7] = '\x7F';
  EXPECT_FALSE(ReadSave(saved, true));
  // A load that fails leaves no layers at all, not the ones held before it.
  EXPECT_EQ(m_game->GetLayerHolder().GetCount(), 0);
}

TEST_F(LayerGameMapsTest, LoadedPartsArePreparedForPlay)
{
  WriteTestMap("Prepared");
  CLayer* layer = m_game->LoadLayerForAllPlayers("Prepared", nullptr);
  ASSERT_NE(layer, nullptr);
  m_game->SetCharacterCategoryMasks(0x2, 0x4);
  CModel* model = GetModelTable().GetModel(1);
  ASSERT_NE(model, nullptr);
  auto* defaultEntity = new CEntityBase();
  defaultEntity->AddAI(new CDoorAI());
  CProperty* descriptor = CModel::GetStaticClassInfo()->FindProperty("Default Entity");
  // The default entity is set through its property descriptor, found by the name used in model
  // files, and the model's pointer takes the new entity.
  static_cast<CObjectPtrBase*>(descriptor->Field(PropertyTarget(model)))->Reset(defaultEntity);
  auto* shared = new COldBadPatrolAI();
  // The model and the guard each get a patrol of the same class, so the test can tell that the
  // guard's own one is dropped.
  model->AddActivity(shared);

  CEntityBase* unnamed = PlaceRock(layer, "UNNAMED", 100, 100);
  CEntityBase* guard = PlaceRock(layer, "Guard", 400, 300);
  guard->AddAI(new COldBadPatrolAI());
  // Called directly because these parts were placed after the map had loaded, and so missed the
  // preparation its own parts went through.
  m_game->PreparePartAfterLoad(layer, unnamed);
  m_game->PreparePartAfterLoad(layer, guard);

  // The placeholder name "UNNAMED" is cleared; a null and an empty name both count as none.
  EXPECT_TRUE(unnamed->GetName() == nullptr || unnamed->GetName()[0] == '\0');
  EXPECT_NE(unnamed->FindAI(CDoorAI::GetStaticClassInfo(), false), nullptr) << "the default entity's door";
  // 0x4 is the second of the two masks set above, and the guard gets it without being given any
  // flag by the test.
  EXPECT_NE(guard->GetFlags() & 0x4u, 0u) << "a patrol marks an enemy";
  for (std::uint32_t i = 0; i < guard->GetAICount(); ++i) {
    EXPECT_EQ(dynamic_cast<COldBadPatrolAI*>(guard->GetAI(i)), nullptr) << "the model's patrol replaces the part's";
  }
  SFloatPair home;
  guard->GetHomePosition(home);
  EXPECT_FLOAT_EQ(home.x, 400.0f);
}

// Model 2, "Vermin" in the table, named "Critters-Rat": 50 hit points, an
// "Idle" and a "Dead" sequence.
void WriteRatModel()
{
  // A fatal failure leaves only this function, not the test that called it, which is also why the
  // function returns nothing.
  ASSERT_TRUE(ModelTest::WriteModelFile("Vermin", [](CModel& rat) {
    rat.SetModelName("Critters-Rat");
    rat.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    rat.AddSequence("Dead", ModelTest::MakeSequence(1, 1, 1.0f));
    rat.SetPropertyFromText("Bounds Poly", "-4, -4, 4, -4, 4, 4, -4, 4", nullptr);
    rat.SetPropertyFromText("Hit Points", "50", nullptr);
  }));
  // The order of the names gives the numbers: the rock is model 1 and "Vermin" model 2, the one
  // PlaceRat uses.
  ModelTest::SetModelTable({"Rock", "Vermin"});
}

// The layer takes the rat. The model table must already hold model 2, since the sequence is looked
// up by name in it.
CEntityDestructable* PlaceRat(CLayer& layer, const char* name, float x, const char* sequence, int deathType)
{
  auto* rat = new CEntityDestructable();
  rat->SetName(name);
  rat->SetModel(2);
  rat->SetPosition(x, 300);
  rat->SetSequenceIndex(GetModelTable().GetModel(2)->FindSequence(sequence));
  rat->SetDeathType(deathType);
  EXPECT_TRUE(layer.AddPart(rat));
  return rat;
}

// The preparation as a loaded map gets it: every part of the file passes
// through it, so the file's own values are what is prepared.
TEST_F(LayerGameMapsTest, AMapsDestructiblePartsGetTheirHitPointsAndTheirModelsDeath)
{
  WriteTestMap("Destructible");
  WriteRatModel();
  // "Fade" is a definition of its own; "!None" and "Rat Default" have no file.
  std::filesystem::create_directories("Death Behaviors");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the list is set.
  std::ofstream("Death Behaviors/Fade.txt") << "CDeathBehaviorListDefinition\r\n{\r\n}\r\n";
  const char* deaths[] = {"!None", "Fade", "Rat Default"};
  GetDeathBehaviorList().SetEntries(deaths, 3);
  {
    // This layer only serves to write the map with the rats in it and is gone before the map is
    // loaded again, so the parts checked below come from the file.
    CLayer layer;
    ASSERT_TRUE(m_game->LoadMap(&layer, "Levels/Destructible.qop", "Destructible"));
    PlaceRat(layer, "Corpse", 100, "Dead", 0);
    PlaceRat(layer, "Runner", 200, "Idle", 0);
    PlaceRat(layer, "Fader", 300, "idle", 1);
    layer.WriteTextFile("Levels/Destructible.qop");
  }
  CLayer* layer = m_game->LoadLayerForAllPlayers("Destructible", nullptr);
  ASSERT_NE(layer, nullptr);

  struct SCase {
    const char* name;
    float damage;
    int deathType;
  };
  const SCase cases[] = {
      {"Corpse", 50.0f, 2}, // placed dead: it stays dead
      {"Runner", 0.0f, 2},  // the first death type becomes the model's own
      {"Fader", 0.0f, 1},   // a chosen death type stays
  };
  // "Corpse" stands in the "Dead" sequence and gets damage 50, equal to the model's hit points.
  // "Runner" goes from death type 0 to 2, the place of "Rat Default" in the list, and "Fader"
  // keeps its 1.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rat = dynamic_cast<CEntityDestructable*>(m_game->FindPartByName(c.name));
    // Also stops the test when a part of that name exists but is of another class, since the cast
    // then gives null.
    ASSERT_NE(rat, nullptr);
    EXPECT_FLOAT_EQ(rat->GetCurrentDamage(), c.damage);
    EXPECT_EQ(rat->GetDeathType(), c.deathType);
    EXPECT_NE(rat->GetFlags() & LayerPartHasHitPoints, 0u);
    SFloatPair home;
    rat->GetHomePosition(home);
    EXPECT_FLOAT_EQ(home.y, 300.0f);
  }
  // The rock comes from the test map itself and passed through the same load, so the flag depends
  // on the part and is not set for whatever is loaded.
  auto* rock = m_game->FindPartByName("Rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->GetFlags() & LayerPartHasHitPoints, 0u) << "scenery without hit points";
}

} // namespace
