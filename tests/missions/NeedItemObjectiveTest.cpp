// The need-item objective: after any death it fails unless a living member
// of the current team carries an item of the needed definition.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitGameContext.h"
#include "kit/kernel/KitLayer.h"

#include "core/ClassRegistry.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/NeedItemMissionObjective.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Fixture with one layer, two undamaged members and an objective manager that each test fills
// through Load. Only Died sends the manager an event, so damage, inventory and team have to be set
// up before that call.
class NeedItemObjectiveTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(ModelTest::WriteModelFile("Member", [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
      model.SetPropertyFromText("Hit Points", "50", nullptr);
    }));
    ModelTest::SetModelTable({"Member"});
    for (const char* item : {"!None", "Keycard", "Medkit"}) {
      WriteFile(std::string("Inventory/Item Definitions/") + item + ".txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    }
    // The count covers the three files just written, "!None" included. The members below need this
    // table loaded, because their items are looked up in it by name.
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_context);
    m_context.saveData = &m_state;
    m_carrier = AddMember("Carrier", "Keycard");
    m_other = AddMember("Other", "Medkit");
    // Both members belong to the current team at the start, so a test that wants nobody to carry
    // an item must change the inventory or the team.
    m_state.GetTeam().SetCurrentTeam({m_carrier, m_other});
    CRecordingTestAction::ClearRuns();
  }

  // Takes things down in the reverse order of SetUp: the layer with its members goes first, while
  // the model table they index is still filled.
  void TearDown() override
  {
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A member with 50 hit points carrying one item of the definition.
  CEntityCharacter* AddMember(const char* name, const char* item)
  {
    // The fixture never deletes the member or its item. They are handed to the layer and the
    // inventory, so use the returned pointer only while m_layer lives.
    auto* member = new CEntityCharacter();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(1);
    member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer->CLayer::AddPart(member));
    auto* held = new CInventoryItem;
    held->ResetProperties();
    held->SetDefinitionIndex(GetInventoryDefinitionList()->Find(item));
    member->GetInventory()->AddItem(held);
    return member;
  }

  void Load(const char* item)
  {
    // The text nests an array with one objective inside the manager. Status finds that objective
    // by the name "Card" given here, so the two must stay equal, and the label "card lost" is what
    // the recording action leaves behind when it runs.
    ObjectFromText(&m_manager,
                   std::string("CMissionObjectiveManager\r\n{\r\nObjectives=Array\r\n{\r\n"
                               "Objective=CNeedItemMissionObjective\r\n{\r\nObjective Name=Card\r\nItem Needed=") +
                       item + "\r\nFail Action=CRecordingTestAction\r\n{\r\nLabel=card lost\r\n}\r\n}\r\n}\r\n}\r\n");
  }

  // Only reports a death; the part itself is not changed. A member that should count as dead needs
  // its damage set first.
  void Died(CLayerPart* part) { m_manager.OnEvent(m_layer.get(), CMissionObjective::EventSomeoneDied, part); }
  int Status() { return m_manager.FindByName("Card")->GetStatus(); }

  CKitGameContext m_context;
  COrvaneSaveData m_state;
  std::unique_ptr<CKitLayer> m_layer;
  CMissionObjectiveManager m_manager;
  CEntityCharacter* m_carrier = nullptr;
  CEntityCharacter* m_other = nullptr;
};

TEST_F(NeedItemObjectiveTest, ALivingCarrierKeepsItAndItsDeathFailsIt)
{
  Load("Keycard");
  // The other member's death triggers the check, but the undamaged carrier still holds the
  // Keycard, so the objective stays open.
  Died(m_other);
  EXPECT_EQ(Status(), CMissionObjective::StatusIncomplete);
  // Damage of 50 uses up the 50 hit points from the model file. The Keycard is still in the
  // inventory, so the failure must come from its carrier no longer living.
  m_carrier->SetCurrentDamage(50.0f);
  Died(m_carrier);
  EXPECT_EQ(Status(), CMissionObjective::StatusFailed);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"card lost"});
}

TEST_F(NeedItemObjectiveTest, AnItemNobodyCarriesFailsAtTheFirstDeath)
{
  Load("Medkit");
  // Index 0 is the only item the member was given. The carrier holds a Keycard, so no Medkit is
  // left in the team, although neither member has taken damage.
  m_other->GetInventory()->RemoveAt(0);
  Died(m_other);
  EXPECT_EQ(Status(), CMissionObjective::StatusFailed);
}

TEST_F(NeedItemObjectiveTest, TheFirstDefinitionSwitchesTheCheckOff)
{
  Load("!None");
  // With an empty team no item can be carried, which would fail an objective that needs a real
  // item; with "!None" the status must not change.
  m_state.GetTeam().SetCurrentTeam({});
  Died(m_other);
  EXPECT_EQ(Status(), CMissionObjective::StatusIncomplete);
}

TEST_F(NeedItemObjectiveTest, FilesOfTheOldClassNameStillLoad)
{
  // The registry is asked for the older name and must give an object of the present class; a null
  // result would fail the cast check as well.
  std::unique_ptr<CPersistentObject> old(CClassRegistry::Get().CreateObject("CNeedSkillMissionObjective"));
  EXPECT_NE(dynamic_cast<CNeedItemMissionObjective*>(old.get()), nullptr);
}

} // namespace
