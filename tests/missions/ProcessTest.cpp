// The processes map parts offer: which process a part offers of a type, the
// "Scan" type switching "Execute if Hovering" as file lines apply, the items
// a process needs (its pick-up activity's, and a discovered successor's),
// the clones of its activities and its reset.

#include "items/Process.h"

#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"

#include "ai/flow/WaitAI.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/orvane/GotoRadiusAndGiveItemAI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Process types "!None" 0, "Item Use" 1, "Scan" 2, "Use" 3; item
// definitions "!None" 0, "Key" 1 (replaced by "Master Key" once that is
// discovered too), "Master Key" 2, "Pass" 3.
class ProcessTest : public ModelTest::ModelFiles
{
protected:
  // These numbers are positions in the tables that SetUp fills. The types follow the order of its
  // array and the items the order in which the definitions are loaded, so an added entry can shift
  // them.
  static constexpr int kItemUse = 1;
  static constexpr int kScan = 2;
  static constexpr int kUse = 3;
  static constexpr int kKey = 1;
  static constexpr int kMasterKey = 2;
  static constexpr int kPass = 3;

  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The type names must be in the table before a test reads a process from text, since lines
    // such as "Process Type=Scan" give the type by name.
    const char* types[] = {"!None", "Item Use", "Scan", "Use"};
    GetProcessTypeTable().SetEntries(types, 4);
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Key.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tOverridden By=Master Key\r\n}\r\n");
    // Key begins discovered and its successor does not, which gives the successor test both states
    // to compare.
    WriteFile("Inventory/Item Definitions/Master Key.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tStarts Discovered=0\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Pass.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
  }

  // The tables are shared by the whole program, so they are emptied here to keep one test's
  // entries out of the next.
  void TearDown() override
  {
    GetInventoryDefinitionTable().DeleteObjects();
    GetProcessTypeTable().SetEntries(nullptr, 0);
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  static CProcess* MakeProcess(int type, int activities = 0)
  {
    auto* process = new CProcess;
    process->SetProcessType(type);
    for (int i = 0; i < activities; ++i) {
      process->AddActivity(new CWaitAI);
    }
    return process;
  }

  // The order of the arguments is the order in the list, which decides between two processes of
  // one type. The list takes the processes over.
  static CProcessListAI* MakeList(std::initializer_list<CProcess*> processes)
  {
    auto* list = new CProcessListAI;
    for (CProcess* process : processes) {
      list->AddProcess(process);
    }
    return list;
  }

  // The lines apply in the order given, to a newly constructed process that is not reset first.
  // Each line must bring its own tab and line end, as it is placed between the braces unchanged.
  static std::unique_ptr<CProcess> ProcessFromText(const std::string& lines)
  {
    auto process = std::make_unique<CProcess>();
    ObjectFromText(process.get(), "CProcess\r\n{\r\n" + lines + "}\r\n");
    return process;
  }
};

TEST_F(ProcessTest, APartOffersItsFirstProcessOfTheType)
{
  CProcess* first = MakeProcess(kUse);
  CLayerPart part;
  // Two processes have the type "Use", with another type ahead of them, so neither taking the head
  // of the list nor taking the last match would pass.
  part.AddAI(MakeList({MakeProcess(kScan), first, MakeProcess(kUse)}));
  EXPECT_EQ(FindProcessForPartByName(&part, "Use"), first);
  EXPECT_EQ(FindProcessForPart(&part, kUse), first);
  EXPECT_EQ(FindProcessForPart(&part, kItemUse), nullptr);
  // A name the type list lacks, and the index -1, find nothing.
  EXPECT_EQ(FindProcessForPartByName(&part, "Dance"), nullptr);
  EXPECT_EQ(FindProcessForPart(&part, -1), nullptr);
  EXPECT_EQ(FindProcessForPart(nullptr, kUse), nullptr);
}

TEST_F(ProcessTest, TheAttachedListComesBeforeTheModelsAndTheModelsServesWhatItLacks)
{
  ASSERT_TRUE(ModelTest::WriteModelFile("Console", [](CModel& model) {
    CProcess* modelScan = MakeProcess(kScan);
    // The model is written to a file and read back, so its processes cannot be known by address.
    // The hint item marks them instead, as the attached process has none set.
    modelScan->SetHintItem(kPass);
    CProcess* modelUse = MakeProcess(kUse);
    modelUse->SetHintItem(kPass);
    model.AddActivity(MakeList({modelUse, modelScan}));
  }));
  ModelTest::SetModelTable({"Console"});
  CEntityAnimated console;
  console.ResetProperties();
  console.SetModel(1);
  CProcess* attachedUse = MakeProcess(kUse);
  console.AddAI(MakeList({attachedUse}));

  // Both lists offer a "Use" process here, and the attached one wins.
  EXPECT_EQ(FindProcessForPart(&console, kUse), attachedUse);
  // The attached list has no "Scan", so the search goes on to the model's list and does not stop
  // at the first list found.
  const CProcess* scan = FindProcessForPart(&console, kScan);
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->GetHintItem(nullptr), kPass);
  EXPECT_EQ(FindProcessForPart(&console, kItemUse), nullptr);
}

TEST_F(ProcessTest, ScanSetsExecuteIfHoveringAndALaterLineClearsIt)
{
  struct SCase {
    const char* lines;
    // Whichever line comes last decides. Setting the type writes the flag too: "Scan" turns it on,
    // and "Use" turns it off even after an explicit 1, as in the third case. In the fourth the
    // explicit 1 comes after the type and stands.
    bool executes;
  } const cases[] = {
      {"\tProcess Type=Scan\r\n", true},
      {"\tProcess Type=Scan\r\n\tExecute if Hovering=0\r\n", false},
      {"\tExecute if Hovering=1\r\n\tProcess Type=Use\r\n", false},
      {"\tProcess Type=Use\r\n\tExecute if Hovering=1\r\n", true},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(ProcessFromText(c.lines)->ExecutesIfHovering(), c.executes) << c.lines;
  }
}

TEST_F(ProcessTest, TheResetClearsTypeCursorAndDebugDrawing)
{
  // Each value is moved away from its default first, otherwise the checks after the reset would
  // prove nothing. "Scan" also turns on the hovering flag without a line of its own.
  std::unique_ptr<CProcess> process =
      ProcessFromText("\tProcess Type=Scan\r\n\tNeeded Item=Pass\r\n\tDebug Process=1\r\n");
  EXPECT_EQ(process->GetProcessType(), kScan);
  EXPECT_EQ(process->GetRequiredSelectedItem(nullptr), kPass) << "the legacy key";
  EXPECT_TRUE(process->DrawsDebug());
  process->ResetProperties();
  EXPECT_EQ(process->GetProcessType(), 0);
  EXPECT_EQ(process->GetProcessCursor(), 0);
  EXPECT_EQ(process->GetRequiredSelectedItem(nullptr), 0);
  EXPECT_FALSE(process->DrawsDebug());
  EXPECT_FALSE(process->ExecutesIfHovering());
}

TEST_F(ProcessTest, WithoutAnInventoryItemThePickUpActivityNamesIt)
{
  auto* pickUp = new CGotoRadiusAndGiveItemAI;
  pickUp->ResetProperties();
  pickUp->GetItemToGive().SetInventoryItemDefinition(kPass);
  pickUp->SetMustHaveItem(true);
  CProcess process;
  // The wait stands first so that the search has to look past the first activity to find the
  // pick-up.
  process.AddActivity(new CWaitAI);
  // The process takes the activity over, but the pointer stays usable while the process lives, and
  // the test changes the flag through it below.
  process.AddActivity(pickUp);
  EXPECT_EQ(process.GetRequiredInventoryItem(nullptr), kPass);
  // Its own item comes first.
  process.SetRequiredInventoryItem(kKey);
  EXPECT_EQ(process.GetRequiredInventoryItem(nullptr), kKey);
  // A pick-up that does not ask for the item asks for none.
  process.SetRequiredInventoryItem(0);
  pickUp->SetMustHaveItem(false);
  EXPECT_EQ(process.GetRequiredInventoryItem(nullptr), 0);
}

TEST_F(ProcessTest, ARequiredItemTakesItsDiscoveredSuccessor)
{
  COrvaneSaveData state;
  // Puts the record into the state the definitions ask for: Key discovered, Master Key not.
  state.GetDiscovery().ResetDiscoveredItems();
  CProcess process;
  process.SetRequiredSelectedItem(kKey);
  process.SetRequiredInventoryItem(kKey);
  process.SetHintItem(kKey);
  EXPECT_EQ(process.GetRequiredSelectedItem(&state.GetDiscovery()), kKey) << "the successor is not discovered yet";
  // This alone changes the answers from 1 to 2. The process still stores Key, and the successor is
  // looked up at each question, as the call without a record shows.
  state.GetDiscovery().SetItemDiscovered(kMasterKey, true);
  EXPECT_EQ(process.GetRequiredSelectedItem(&state.GetDiscovery()), kMasterKey);
  EXPECT_EQ(process.GetRequiredInventoryItem(&state.GetDiscovery()), kMasterKey);
  EXPECT_EQ(process.GetHintItem(&state.GetDiscovery()), kMasterKey);
  // Without the record, and for none, the items stand as written.
  EXPECT_EQ(process.GetRequiredSelectedItem(nullptr), kKey);
  process.SetRequiredSelectedItem(0);
  EXPECT_EQ(process.GetRequiredSelectedItem(&state.GetDiscovery()), 0);
}

TEST_F(ProcessTest, CloneActivityGivesNewCopiesUpToTheCount)
{
  CProcess process;
  process.AddActivity(new CWaitAI);
  process.AddActivity(new CWaitAI);
  // The caller owns the clone, hence the unique_ptr.
  std::unique_ptr<CLayerPartAI> clone(process.CloneActivity(1));
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(dynamic_cast<CWaitAI*>(clone.get()), nullptr);
  // With two activities the valid indices are 0 and 1. The count itself and negative numbers give
  // null, not an error.
  EXPECT_EQ(process.CloneActivity(2), nullptr);
  EXPECT_EQ(process.CloneActivity(-1), nullptr);
  EXPECT_EQ(process.GetActivityCount(), 2u) << "the templates stay";
}
} // namespace
