// The layer game's resource tables over the project's own data: the model
// found from one of its sequences, the data-file locators, and the choice of a
// dialog line whose script another field chooses (a test owner and the
// mission description's lobby line).

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/map/LayerSaveData.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "rules/Rules.h"
#include "world/LayerGameLocators.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// An owner of a dialog-line choice: the script by index, the line in it.
class CDialogLineTestOwner : public CPersistentObject
{
  DECLARE_PERSISTENT(CDialogLineTestOwner)
public:
  std::int32_t m_script = 0;
  std::int32_t m_line = 0;
};

IMPLEMENT_PERSISTENT(CDialogLineTestOwner, 1.0f, CPersistentObject)

void CDialogLineTestOwner::DeclareProperties(CPropertyBuilder<CDialogLineTestOwner>& p)
{
  p.Int("Script", &CDialogLineTestOwner::m_script, 0);
  // The line property is given access to both fields, because a line's index means something only
  // within the script that the other field selects.
  p.AddDescriptor(new CDialogLineProperty("Line", CFieldAccess::Of(&CDialogLineTestOwner::m_line),
                                          CFieldAccess::Of(&CDialogLineTestOwner::m_script)));
}

namespace
{

class LayerGameResources : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};

  // Links the project's Sequences and Models into the test's folder, so that the relative paths
  // used by the loaders resolve. Whatever a test writes below these two names lands in the
  // project's own data.
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Sequences", "Models"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
  }

  void TearDown() override
  {
    // Checks that the test left no Cache folder in the project's data while reading through the
    // links.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Cache"));
    CFileTest::TearDown();
  }

  // Two scripts, "Alpha" and "Beta"; Beta's lines are "!None", "Hello" and "Bye".
  static CDialogScript* FillDialogScripts()
  {
    WriteFile("Levels/Alpha.VQX", "");
    WriteFile("Levels/Beta.VQX", "");
    // EXPECT is used because ASSERT returns without a value, which a function returning a pointer
    // does not allow.
    EXPECT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
    CDialogScript* beta = GetDialogScriptTable().GetScript(1);
    beta->AddLine("Hello", "Hello there.");
    beta->AddLine("Bye", "Goodbye.");
    return beta;
  }
};

// The project's models sort by name; the tests use "Marker", wherever it lands.
int MarkerIndex(CModelTable& models)
{
  for (int i = 0; i < models.GetEntryCount(); ++i) {
    if (std::string(models.GetName(i)) == "Marker") {
      return i;
    }
  }
  return -1;
}

// Filling the table only lists the models, and GetModel loads one. A sequence can be traced to its
// model after that, with the index set to its place within the model.
TEST_F(LayerGameResources, ModelsAreFoundFromTheirSequencesOnceLoaded)
{
  CModelTable& models = GetModelTable();
  ASSERT_GE(LoadModelFolder(models, "Models", "Models"), 1);
  const int markerIndex = MarkerIndex(models);
  ASSERT_GE(markerIndex, 0);
  EXPECT_FALSE(models.IsItemLoaded(markerIndex)) << "filling loads nothing";

  CRotationSequence stranger;
  int index = -1;
  // Asked before any model is loaded and again afterwards: a sequence that belongs to no model
  // gives null both times.
  EXPECT_EQ(FindModelOfSequence(&stranger, &index), nullptr);

  CModel* marker = models.GetModel(markerIndex);
  ASSERT_NE(marker, nullptr);
  const int walk = marker->FindSequence("Walk");
  ASSERT_GE(walk, 0);
  EXPECT_EQ(FindModelOfSequence(marker->GetSequence(static_cast<std::uint32_t>(walk)), &index), marker);
  EXPECT_EQ(index, walk);
  EXPECT_EQ(FindModelOfSequence(&stranger, &index), nullptr);
}

TEST_F(LayerGameResources, LocatorsNameTheSourceFiles)
{
  ASSERT_GE(LoadModelFolder(GetModelTable(), "Models", "Models"), 1);
  CModel* marker = GetModelTable().GetModel(MarkerIndex(GetModelTable()));
  ASSERT_NE(marker, nullptr);
  const char* names[] = {"Pulse"};
  GetSequenceTable().SetEntries(names, 1);
  CSequence* pulse = GetSequenceTable().GetSequence(0);
  // The item pictures: the same sequence folder under each picture table.
  const std::filesystem::path source = std::filesystem::path(TAVREL_SOURCE_DIR) / "data/Sequences/-Pulse";
  // Unlike Sequences, the picture folders are real ones made in the test's folder, each with a
  // link to the same -Pulse source. The three tables then hold a sequence of the same name, and
  // only the table's folder can tell their paths apart.
  for (CSequenceTable* table : {&GetInventoryDetailSequenceTable(), &GetInventoryHudSequenceTable()}) {
    std::filesystem::create_directories(table->GetFolder());
    std::filesystem::create_directory_symlink(source, std::filesystem::path(table->GetFolder()) / "-Pulse");
    table->SetEntries(names, 1);
  }
  CSequence* detail = GetInventoryDetailSequenceTable().GetSequence(0);
  CSequence* hud = GetInventoryHudSequenceTable().GetSequence(0);
  CRules rules;
  CLayerSaveData map;
  // Belongs to no table or model, so there is no folder from which a path could be formed.
  CSequence loose;

  struct SCase {
    const char* label;
    const CPersistentObject* object;
    bool handled;
    const char* path;
  };
  const SCase cases[] = {
      {"rules", &rules, true, "Rules.txt"},
      {"model", marker, true, "Models/Marker/Properties.txt"},
      {"a model's sequence", marker->GetSequence(static_cast<std::uint32_t>(marker->FindSequence("Idle"))), true,
       "Models/Marker/-Idle/Properties.txt"},
      {"a table's sequence", pulse, true, "Sequences/-Pulse/Properties.txt"},
      {"an item's detail picture", detail, true, "Inventory/Detail Sequences/-Pulse/Properties.txt"},
      {"an item's HUD picture", hud, true, "Inventory/HUD Sequences/-Pulse/Properties.txt"},
      {"a sequence of no table", &loose, false, ""},
      {"a map record without a game", &map, false, ""},
      {"nothing", nullptr, false, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.label);
    CRefString path;
    // The table locator is asked first, and the layer game's only if that one declines. The path
    // is compared only when one of them accepts.
    const bool handled = LocateTableSequenceFile(c.object, path) || LocateLayerGameSourceFile(c.object, path);
    EXPECT_EQ(handled, c.handled);
    if (c.handled) {
      EXPECT_STREQ(path.GetText(), c.path);
    }
  }
  EXPECT_EQ(QueryLayerGameSaveFlag(&map), 1u);
  EXPECT_EQ(QueryLayerGameSaveFlag(&rules), 0u);
  EXPECT_EQ(QueryLayerGameState(&map), 0);
}

// The map record carries no name of its own here; its path comes from the active layer of the
// current game, so each lookup runs inside RunAsCurrentGame. The same record is refused before a
// layer is loaded and found afterwards.
TEST_F(LayerGameResources, AMapRecordIsLocatedAsTheMapOfTheActiveLayer)
{
  CTestLayerGame game;
  game.GetPlayerViewTable()->AddPlayer(0);
  CLayerSaveData map;
  CRefString path;
  game.RunAsCurrentGame([&] { EXPECT_FALSE(LocateLayerGameSourceFile(&map, path)) << "no active layer"; });
  WriteTestMap("Harbour");
  // The layer is loaded under the extension .old, yet the path comes back with .qop: the base name
  // is kept and the extension replaced.
  ASSERT_NE(game.LoadLayerForAllPlayers("Harbour.old", nullptr), nullptr);
  game.RunAsCurrentGame([&] { EXPECT_TRUE(LocateLayerGameSourceFile(&map, path)); });
  EXPECT_STREQ(path.GetText(), "Levels/Harbour.qop");
}

// A dialog line is edited in place: the tools find it in its script's file
// and saving it writes the whole script back there.
TEST_F(LayerGameResources, ADialogLineIsLocatedAndSavedThroughItsScript)
{
  CDialogScript* beta = FillDialogScripts();
  CDialogLine* hello = beta->GetItem(1);
  ASSERT_NE(hello, nullptr);
  CRefString path;
  ASSERT_TRUE(LocateLayerGameSourceFile(hello, path));
  EXPECT_STREQ(path.GetText(), "Levels/Beta.VQX");
  hello->SetText("Hello again.");
  // The query does the saving itself: nothing else writes the file between the text change and the
  // read below.
  EXPECT_EQ(QueryLayerGameSaveFlag(hello), 1u);
  EXPECT_NE(ReadFile("Levels/Beta.VQX").find("Hello again."), std::string::npos);

  CDialogLine loose;
  EXPECT_FALSE(LocateLayerGameSourceFile(&loose, path)) << "a line of no script";
  EXPECT_EQ(QueryLayerGameSaveFlag(&loose), 0u);

  CDialogScript unsaved;
  const CDialogLine* hi = unsaved.GetItem(unsaved.AddLine("Hi", "Hi."));
  EXPECT_FALSE(LocateLayerGameSourceFile(hi, path)) << "a script of no file";
  // Load fails because the folder is missing. The line is then added and fetched again, so that
  // the pointer taken before Load is not used.
  EXPECT_FALSE(unsaved.Load("No Such Folder/Gamma.VQX"));
  hi = unsaved.GetItem(unsaved.AddLine("Hi", "Hi."));
  EXPECT_EQ(QueryLayerGameSaveFlag(hi), 0u) << "its folder does not exist";
}

// Goes through the property as an editor would: text to a stored index, the index back to text,
// and the choice of script that both depend on.
TEST_F(LayerGameResources, DialogLineChoicesComeFromTheOwnersScript)
{
  CDialogScript* beta = FillDialogScripts();
  CDialogLineTestOwner owner;
  CProperty* line = owner.GetClassInfo()->FindProperty("Line");
  ASSERT_NE(line, nullptr);
  auto* choice = static_cast<CDialogLineProperty*>(line);

  owner.m_script = 1;
  EXPECT_EQ(choice->FindScript(&owner), beta);
  // Bye is looked up among the lines of the script the owner names at that moment, so m_script has
  // to be set first.
  line->ParseText(&owner, "Bye", nullptr);
  EXPECT_EQ(owner.m_line, 2) << "after \"!None\" and \"Hello\"";
  char text[kValueTextSize];
  line->ValueToText(&owner, text);
  EXPECT_STREQ(text, "Bye");

  std::unique_ptr<CProperty> copy(line->Clone());
  // The clone must keep its access to the script field as well as the line field, or it could not
  // find Beta.
  EXPECT_EQ(static_cast<CDialogLineProperty*>(copy.get())->FindScript(&owner), beta);

  // With two scripts, 2 is the first index past the end; 99 and -1 lie further out on either side.
  for (std::int32_t outside : {2, 99, -1}) {
    SCOPED_TRACE(outside);
    owner.m_script = outside;
    EXPECT_EQ(choice->FindScript(&owner), GetDialogScriptTable().GetScript(0)) << "read as entry 0";
  }
}

TEST_F(LayerGameResources, MissionLobbyTextIsALineOfItsLobbyScript)
{
  // The scripts come first: Beta and Bye can be turned into indexes only once the table holds
  // them.
  FillDialogScripts();
  WriteFile("Levels/Lobby.MDS", "CMissionDescription\r\n{\r\n\tNet Lobby Script=Beta\r\n\tNet Lobby Text=Bye\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  EXPECT_STREQ(GetMissionDescriptionTable().GetTitle(), "Mission Descriptions");
  CMissionDescription* lobby = GetMissionDescriptionTable().GetMission(0);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetNetLobbyScript(), 1);
  EXPECT_EQ(lobby->GetNetLobbyText(), 2);
}

} // namespace
