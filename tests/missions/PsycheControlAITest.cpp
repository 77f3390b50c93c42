// The psyche control of an enemy: its state-machine AI set aside and given
// back, damage shared with the controller, the change of sides, the end of
// the control by release, by the death of either party or by destruction,
// and what the old AI is told each time.

#include "ai/control/PsycheControlAI.h"

#include "kit/graphics/ModelTestSupport.h"
#include "kit/scripting/KitSides.h"

#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "ai/combat/StunAI.h"
#include "ai/faction/VraskAI.h"
#include "ai/faction/VraskState.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kernel/DefinitionLists.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kernel/messages/SetStateMessage.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

// These bits are masked together with the side bits and compared as a whole in the tests, so none
// of them may overlap another or a side.
constexpr std::uint32_t kOtherEnemy = 0x0004;
constexpr std::uint32_t kTeamMember = 0x0010;
constexpr std::uint32_t kSelectable = 0x0020;

// Stands in for the running game: it answers the control's questions about categories and save
// data, and notes requests to select a member instead of carrying them out.
class CPsycheGame : public CKitGame
{
public:
  // Both enemy categories go into one mask, so a part of kOtherEnemy is an enemy to the game and
  // still shares no category with an enemy made with kEnemySide. The change of sides depends on
  // that difference.
  CPsycheGame() { SetCharacterCategoryMasks(kPlayerSide, kEnemySide | kOtherEnemy); }
  std::uint32_t GetTeamMemberCategoryMask() const override { return kTeamMember; }
  std::uint32_t GetSelectableCategoryMask() const override { return kSelectable; }
  CLiveState* GetSaveData() override { return &state; }
  // The selections held in state are left as they are, so a test sees what the control asked for
  // and not the outcome of a selection.
  void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override
  {
    // The four click flags are folded into one. A false anyFlag therefore proves that all four
    // were false, while a true one does not tell which was set.
    selections.push_back({member, add || shift || ctrl || doubleClick, player});
  }

  struct SSelection {
    CLayerPart* member;
    bool anyFlag;
    int player;
  };
  // GetSaveData hands out the address of this object, so a test that selects a member or adds a
  // player here changes what the control reads.
  COrvaneSaveData state;
  std::vector<SSelection> selections;
};

// The enemy's state-machine AI: writes down what it is told.
class CFakeFactionAI : public CSkeletonBaseAI
{
public:
  // The cone is the same for whatever part is asked about, so attaching it depends on no model or
  // AI state.
  void GetVisionCone(CLayerPart*, float& distance, float& angle) override
  {
    distance = 100.0f;
    angle = 1.0f;
  }
  // Three message types are written down as text and answered with true. Any other type returns
  // false before the owner is stored, so told and owners grow together and owners[i] is the part
  // told[i] came with.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    if (message.GetType() == CSetStateMessage::TypeId()) {
      told.push_back("Set " + std::to_string(static_cast<CSetStateMessage&>(message).GetState()));
    } else if (message.GetType() == CForceStateMessage::TypeId()) {
      told.push_back("Force " + std::to_string(static_cast<CForceStateMessage&>(message).GetState()));
    } else if (message.GetType() == CInvestigateMessage::TypeId()) {
      const SFloatPair& point = static_cast<CInvestigateMessage&>(message).GetPoint();
      // The cast cuts the fraction off: a point of (300.7, 100.2) is written as "Investigate
      // 300,100". InvestigatePoint has to build its text in the same way, or the comparisons fail.
      told.push_back("Investigate " + std::to_string(static_cast<int>(point.x)) + "," +
                     std::to_string(static_cast<int>(point.y)));
    } else {
      return false;
    }
    owners.push_back(owner);
    return true;
  }

  TNames told;
  std::vector<CLayerPart*> owners;
};

// Builds a small world of one layer, two models and one damage type. AddEnemy, AddController and
// TakeOver set the usual scene, after which a test ends the control in its own way and reads what
// the faction AI and the spy wrote down.
class PsycheControlAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    WriteModel("Guard", "100");
    WriteModel("Scout", "60");
    // The helpers pass the entry numbers straight to SetModel: Guard with 100 hit points is 1 and
    // Scout with 60 is 2. A change of order here would swap the hit points that the damage figures
    // are worked out from.
    ModelTest::SetModelTable({"Guard", "Scout"});
    WriteFile("Damage Types/Unavoidable.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    // The name is added only when the list lacks it, so a list already holding "Laser" does not
    // get it a second time. Either way m_laser ends as the index that TakeDamage is given.
    m_laser = GetDamageTypeList()->Find("Laser");
    if (m_laser < 0) {
      m_laser = GetDamageTypeList()->AddName("Laser");
    }
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    // The control gets no game from the tests, so this makes sure that the one reached through the
    // layer is m_game before anything is read from it.
    ASSERT_EQ(GetLayerGame(), &m_game);
  }

  void TearDown() override
  {
    // The layer goes first, while the models and the game its parts refer to still exist. The
    // tables are emptied afterwards so that the next test starts with its own entries.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetInventoryDefinitionTable().DeleteObjects();
    ModelTest::ModelFiles::TearDown();
  }

  // Both sequences matter to the stun test, which looks up "Dead" by name and needs the enemy to
  // start in another one. The bounds are a square of 6 by 6 around the position.
  void WriteModel(const char* name, const char* hitPoints)
  {
    ASSERT_TRUE(ModelTest::WriteModelFile(name, [hitPoints](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
      model.AddSequence("Dead", ModelTest::MakeSequence(1, 1, 10.0f));
      model.SetPropertyFromText("Hit Points", hitPoints, nullptr);
      model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    }));
  }

  // T decides what the part can do: CEntityCharacter is used where an inventory is needed,
  // CEntityAnimated elsewhere. Model, position and flags are set before the part joins the layer,
  // and the tests leave it to the layer from then on.
  template <class T> T* AddEntity(const char* name, int model, float x, std::uint32_t categories)
  {
    auto* entity = new T();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(model);
    entity->SetPosition(x, 100.0f);
    entity->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints | categories);
    // The call names CLayer because the kit layer has an AddPart of its own, taking a name and a
    // position, which would otherwise hide this one.
    EXPECT_TRUE(m_layer->CLayer::AddPart(entity));
    return entity;
  }

  // An enemy of 100 hit points with its faction AI and a spy that hears what
  // the enemy itself is offered.
  CEntityAnimated* AddEnemy(const char* name, float x, std::uint32_t categories = kEnemySide)
  {
    CEntityAnimated* enemy = AddEntity<CEntityAnimated>(name, 1, x, categories);
    // m_faction and m_spy are overwritten by each call. After a second AddEnemy they belong to the
    // later enemy, so a test with two enemies must save the first pair if it wants to look at it.
    m_faction = new CFakeFactionAI;
    enemy->AddAI(m_faction);
    m_spy = new CMessageSpyAI;
    enemy->AddAI(m_spy);
    return enemy;
  }

  // The player's character that takes the enemy over, of 60 hit points.
  CEntityAnimated* AddController() { return AddEntity<CEntityAnimated>("Controller", 2, 300, kPlayerSide); }

  // An enemy run by the game's own faction AI.
  CVraskAI* AddFactionAI(CLayerPart* enemy)
  {
    // This AI is not stored in m_faction, so the caller has to keep the returned pointer to follow
    // it through the control.
    auto* vrask = new CVraskAI;
    vrask->ResetProperties();
    enemy->AddAI(vrask);
    return vrask;
  }

  // Player 0's vision cone attached to the enemy, and shown.
  void WatchWithVisionCone(CLayerPart* enemy)
  {
    // Players are added by numbers from 1 but addressed by an index from 0, so player 1 here is
    // index 0 below.
    m_game.state.AddNetPlayer(1);
    m_game.state.GetAlertsAndVision().AttachVisionCone(enemy, 0);
    // A failed ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. Without a cone in state 2 beforehand, a later 0 would not show that
    // the take-over hid it.
    ASSERT_EQ(m_game.state.GetAlertsAndVision().GetVisionState(0), 2u);
  }

  // The controller item's steps: create, reset, queue its first order, attach.
  CPsycheControlAI* TakeOver(CLayerPart* enemy, CLayerPart* controller, CAIBase* firstOrder = nullptr)
  {
    // The order is queued before Attach, so the control already has it when it takes the enemy
    // over. Afterwards the enemy carries the control, and a test that deletes the control itself
    // has to remove it from the enemy first.
    auto* control = new CPsycheControlAI;
    control->ResetProperties();
    if (firstOrder != nullptr) {
      EXPECT_TRUE(control->QueueOrder(firstOrder, false));
    }
    control->Attach(enemy, controller);
    return control;
  }

  // Compares addresses and does not look into ai, so it may also be asked about an AI that has
  // already been deleted, as the destruction test does.
  static bool HasAI(CLayerPart* part, CAIBase* ai)
  {
    for (std::uint32_t i = 0; i < part->GetAICount(); ++i) {
      if (part->GetAI(i) == ai) {
        return true;
      }
    }
    return false;
  }

  // Counts exact matches of the class name in the spy's list, so a repeated message counts as
  // often as it was heard.
  static int CountOffered(CMessageSpyAI* ai, const char* name)
  {
    int count = 0;
    for (const std::string& message : ai->messages) {
      count += message == name ? 1 : 0;
    }
    return count;
  }

  // Where a message made from the part sends an enemy.
  static std::string InvestigatePoint(CLayerPart* part)
  {
    // The expected point comes from the same message class the control sends, so the tests need
    // not know how a point is derived from a part. The part must still exist when this is called.
    const SFloatPair point = CInvestigateMessage(part).GetPoint();
    return "Investigate " + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
  }

  // Declared before m_layer, so the game is destroyed after the layer that points to it, even if
  // TearDown has not emptied the pointer.
  CPsycheGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  int m_laser = 0;
  // Not an owning pointer: the AI goes from the enemy to the control and back, and is deleted
  // along with a control that is destroyed while holding it.
  CFakeFactionAI* m_faction = nullptr;
  CMessageSpyAI* m_spy = nullptr;
};

// The cone is shown before the take-over, since the test is about its change from 2 to 0. The AI
// set aside gets none of the messages it writes down, so it learns of the control only when that
// ends.
TEST_F(PsycheControlAITest, AttachSetsTheFactionAIAsideAndHidesTheVisionCone)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  ASSERT_NO_FATAL_FAILURE(WatchWithVisionCone(enemy));
  CPsycheControlAI* control = TakeOver(enemy, controller);

  EXPECT_EQ(control->GetOldControlAI(), m_faction);
  EXPECT_FALSE(HasAI(enemy, m_faction)) << "taken off, not deleted";
  EXPECT_TRUE(HasAI(enemy, control));
  EXPECT_EQ(control->GetAttachedTo(), enemy);
  EXPECT_EQ(control->GetWhoControlling(), controller);
  EXPECT_EQ(m_game.state.GetAlertsAndVision().GetVisionState(0), 0u) << "the cone that watched the enemy is hidden";
  EXPECT_TRUE(m_faction->told.empty());
}

// The controller loses the smaller of the damage and half its maximum. Of the first 40 it takes
// min(40, 60 / 2) = 30 and falls from 60 to 30; of the next 10 it takes all 10 and falls to 20.
// The enemy goes from 100 to 60 to 50.
TEST_F(PsycheControlAITest, DamageToTheEnemyAlsoHurtsTheControllerUpToHalfItsMaximum)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  TakeOver(enemy, controller);

  enemy->TakeDamage(40.0f, m_laser, nullptr);
  EXPECT_FLOAT_EQ(enemy->GetHitPoints(), 60.0f) << "the enemy takes it in full";
  EXPECT_FLOAT_EQ(controller->GetHitPoints(), 30.0f) << "at most half of 60";

  enemy->TakeDamage(10.0f, m_laser, nullptr);
  EXPECT_FLOAT_EQ(enemy->GetHitPoints(), 50.0f);
  EXPECT_FLOAT_EQ(controller->GetHitPoints(), 20.0f) << "below the cap, the same amount";
}

TEST_F(PsycheControlAITest, AControllerWithoutHitPointsTakesNoDamage)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  // A plain part of the kit layer, which is not given hit points, takes the controller's place.
  CFreeRangePoly* controller = m_layer->AddPart("Controller", 300, 100);
  CPsycheControlAI* control = TakeOver(enemy, controller);
  // FilterDamage returns what the enemy is to suffer and does not take it off: after this call and
  // the real hit of 25 the enemy stands at 75, not 50.
  EXPECT_FLOAT_EQ(control->FilterDamage(enemy, 25.0f, m_laser), 25.0f);
  enemy->TakeDamage(25.0f, m_laser, nullptr);
  EXPECT_FLOAT_EQ(enemy->GetHitPoints(), 75.0f);
}

// The side changes only when the enemy damages a part that shares one of its own categories. The
// stranger comes first because the change stays in force until the release, and would hide whether
// that hit had any effect.
TEST_F(PsycheControlAITest, HittingItsOwnSideTurnsTheEnemyUntilTheRelease)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100, kEnemySide | kSelectable);
  CEntityAnimated* other = AddEntity<CEntityAnimated>("Other", 1, 200, kEnemySide);
  CEntityAnimated* stranger = AddEntity<CEntityAnimated>("Stranger", 1, 250, kOtherEnemy);
  CEntityAnimated* controller = AddController();
  CPsycheControlAI* control = TakeOver(enemy, controller);

  control->OnOwnerDamagedPart(enemy, stranger);
  EXPECT_EQ(enemy->GetFlags() & (kPlayerSide | kEnemySide | kOtherEnemy | kTeamMember), kEnemySide)
      << "other categories";
  // Zero means that the enemy has not changed sides. Once it has, the value holds the category
  // bits that were taken away and must be given back.
  EXPECT_EQ(control->GetOldFlags(), 0u);

  control->OnOwnerDamagedPart(enemy, other);
  // kSelectable is left out of this mask because the enemy was created with it. The enemy's own
  // category is removed and not merely joined by the new ones.
  EXPECT_EQ(enemy->GetFlags() & (kPlayerSide | kEnemySide | kOtherEnemy | kTeamMember), kPlayerSide | kTeamMember);
  EXPECT_EQ(control->GetOldFlags(), kEnemySide);

  // With the flag set, the old AI is sent to the controller directly and hears of it again through
  // the enemy, hence two entries. The second can reach it only if it is back on the enemy before
  // the enemy is offered the message.
  control->Release(enemy, true);
  EXPECT_EQ(enemy->GetFlags() & (kPlayerSide | kEnemySide | kOtherEnemy | kTeamMember | kSelectable), kEnemySide)
      << "old bits back, the player, team-member and selectable bits gone";
  EXPECT_EQ(control->GetOldFlags(), 0u);
  EXPECT_TRUE(control->IsMarkedForDeletion());
  EXPECT_TRUE(HasAI(enemy, m_faction));
  EXPECT_EQ(m_faction->told, TNames(2, InvestigatePoint(controller)))
      << "sent where the controller is, then offered the same through the enemy";
  EXPECT_EQ(m_faction->owners, (std::vector<CLayerPart*>{enemy, enemy}));
  EXPECT_EQ(CountOffered(m_spy, "CInvestigateMessage"), 1) << "the enemy itself is offered the investigation";
  EXPECT_EQ(control->GetAttachedTo(), nullptr);
  EXPECT_EQ(control->GetWhoControlling(), nullptr);
}

// No test code calls Release here: the death of the controller, 60 damage against 60 hit points,
// is enough. The old AI has one entry instead of two, which sets this ending apart from a release
// with the flag set.
TEST_F(PsycheControlAITest, TheControllerDiesAndTheControlEndsAtOnce)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  ASSERT_NO_FATAL_FAILURE(WatchWithVisionCone(enemy));
  CPsycheControlAI* control = TakeOver(enemy, controller);

  controller->TakeDamage(60.0f, m_laser, nullptr);
  ASSERT_FALSE(controller->IsAlive());
  EXPECT_TRUE(HasAI(enemy, m_faction));
  EXPECT_EQ(control->GetOldControlAI(), nullptr);
  // The dead controller is still an object of the layer at this moment, so its point can be worked
  // out.
  EXPECT_EQ(m_faction->told, TNames{InvestigatePoint(controller)})
      << "the flag is clear: only the enemy's own offer reaches it";
  EXPECT_EQ(CountOffered(m_spy, "CInvestigateMessage"), 1) << "the live enemy looks where the controller fell";
  EXPECT_TRUE(control->IsMarkedForDeletion());
  EXPECT_EQ(control->GetWhoControlling(), nullptr);
}

// The hit of 150 is more than the enemy's 100, yet the controller still loses no more than 30 of
// its 60. The faction AI must be back on the enemy to be told of the death, and the owner noted
// both times is the enemy.
TEST_F(PsycheControlAITest, TheControlledEnemyDiesAndItsFactionAIHearsDeadTwice)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  ASSERT_NO_FATAL_FAILURE(WatchWithVisionCone(enemy));
  CPsycheControlAI* control = TakeOver(enemy, controller);

  enemy->TakeDamage(150.0f, m_laser, nullptr);
  ASSERT_FALSE(enemy->IsAlive());
  EXPECT_FLOAT_EQ(controller->GetHitPoints(), 30.0f);
  EXPECT_EQ(m_faction->told, (TNames{"Set 16", "Set 16"}));
  EXPECT_EQ(m_faction->owners, (std::vector<CLayerPart*>{enemy, enemy}));
  EXPECT_TRUE(HasAI(enemy, m_faction));
  EXPECT_EQ(CountOffered(m_spy, "CInvestigateMessage"), 0) << "a dead enemy investigates nothing";
  EXPECT_TRUE(control->IsMarkedForDeletion());
}

TEST_F(PsycheControlAITest, ReleasedWhileStunnedByItsOwnOrdersTheEnemyIsForcedIntoStun)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  auto* stun = new CStunAI;
  stun->ResetProperties();
  CPsycheControlAI* control = TakeOver(enemy, controller, stun);
  // Confirms that the stun is the order in force, since the release looks at the orders to choose
  // between forcing a stun and sending the enemy to the controller.
  ASSERT_EQ(control->GetOrder(0), stun);
  const int dead = enemy->GetModel()->FindSequence("Dead");
  ASSERT_GE(dead, 0);
  // The enemy must not be in this sequence yet, or the same check after the release would prove
  // nothing.
  ASSERT_NE(enemy->GetCurrentSequenceIndex(), dead);

  control->Release(enemy, true);
  EXPECT_EQ(m_faction->told, (TNames{"Force 14", InvestigatePoint(controller)}))
      << "forced into Stun instead of sent to the controller; the enemy's own offer follows";
  EXPECT_EQ(enemy->GetCurrentSequenceIndex(), dead);
  EXPECT_TRUE(HasAI(enemy, m_faction));
}

// The fake AI can only note that it was forced. The real one shows what becomes of the order
// itself: the same CStunAI object moves from the control's orders into the Stun state, so one
// owner has to let go as the other takes it.
TEST_F(PsycheControlAITest, AFactionAITakesTheStunOrderOverAsItsStunState)
{
  CEntityAnimated* enemy = AddEntity<CEntityAnimated>("Enemy", 1, 100, kEnemySide);
  CVraskAI* vrask = AddFactionAI(enemy);
  CEntityAnimated* controller = AddController();
  auto* stun = new CStunAI;
  stun->ResetProperties();
  CPsycheControlAI* control = TakeOver(enemy, controller, stun);
  ASSERT_EQ(control->GetOldControlAI(), vrask);
  // The state object is followed without a check further down, so the test stops here if there is
  // none.
  ASSERT_NE(vrask->GetStateObject(CVraskAI::StateStun), nullptr);

  control->Release(enemy, true);
  EXPECT_EQ(vrask->GetStateObject(CVraskAI::StateStun)->GetSubAI(), stun) << "the stun goes on in the faction AI";
  EXPECT_EQ(control->GetOrderCount(), 0u) << "taken off the orders, not deleted";
  EXPECT_EQ(vrask->GetCurrentState(), CVraskAI::StateStun);
  EXPECT_TRUE(HasAI(enemy, vrask));
}

TEST_F(PsycheControlAITest, AFactionAIWhoseEnemyDiedUnderControlStaysDead)
{
  CEntityAnimated* enemy = AddEntity<CEntityAnimated>("Enemy", 1, 100, kEnemySide);
  CVraskAI* vrask = AddFactionAI(enemy);
  CEntityAnimated* controller = AddController();
  TakeOver(enemy, controller);

  enemy->TakeDamage(150.0f, m_laser, nullptr);
  ASSERT_TRUE(HasAI(enemy, vrask));
  // No update runs in this test, so the state is still a request and not yet the current state.
  EXPECT_TRUE(vrask->IsStateChangePending());
  EXPECT_EQ(vrask->GetRequestedState(), CVraskAI::StateDead);
  // The return value is the state that stands after the request, so asking for Alert gives Dead
  // back.
  EXPECT_EQ(vrask->RequestState(CVraskAI::StateAlert, false), CVraskAI::StateDead) << "Dead is final";
}

// A null part means the one the control is attached to, so the outcome is that of naming the
// enemy: the old AI returns and has the same two entries.
TEST_F(PsycheControlAITest, ReleaseWithoutAPartEndsTheControlOfThePartAttachedTo)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  ASSERT_NO_FATAL_FAILURE(WatchWithVisionCone(enemy));
  CPsycheControlAI* control = TakeOver(enemy, controller);

  control->Release(nullptr, true);
  EXPECT_TRUE(HasAI(enemy, m_faction)) << "the old AI goes back to the part attached to";
  EXPECT_EQ(m_faction->told, TNames(2, InvestigatePoint(controller)));
  EXPECT_EQ(control->GetOldControlAI(), nullptr);
  EXPECT_TRUE(control->IsMarkedForDeletion());
}

// The enemy is made without AddEnemy and so has no AI of its own. The single AI counted after the
// take-over is the control, and it still counts after the release because it is marked for
// deletion, not yet removed.
TEST_F(PsycheControlAITest, AnEnemyWithoutFactionAIIsControlledAllTheSame)
{
  CEntityAnimated* enemy = AddEntity<CEntityAnimated>("Drone", 1, 100, kEnemySide);
  CEntityAnimated* controller = AddController();
  CPsycheControlAI* control = TakeOver(enemy, controller);
  EXPECT_EQ(control->GetOldControlAI(), nullptr);
  ASSERT_EQ(enemy->GetAICount(), 1u);

  control->Release(enemy, true);
  EXPECT_EQ(enemy->GetAICount(), 1u) << "nothing put back";
  EXPECT_TRUE(control->IsMarkedForDeletion());
}

TEST_F(PsycheControlAITest, TheReleaseTakesTheControllerItemFromTheEnemy)
{
  WriteFile("Inventory/Item Definitions/Medkit.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  WriteFile("Inventory/Item Definitions/Psyche Displacement Controller.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
  // Exactly two definitions are needed: the indices are then 0 and 1, and 1 - item is the other
  // one. If the controller is 1, the Medkit is 1 - 1 = 0.
  ASSERT_EQ(LoadInventoryDefinitions(), 2);
  const int item = GetInventoryDefinitionList()->Find("Psyche Displacement Controller");
  ASSERT_GE(item, 0);

  auto* enemy = AddEntity<CEntityCharacter>("Enemy", 1, 100, kEnemySide);
  CEntityAnimated* controller = AddController();
  // The Medkit goes in first and the controller second, so the release has to find its item by
  // definition and not by taking the first slot.
  for (int definition : {1 - item, item}) {
    auto* held = new CInventoryItem;
    held->ResetProperties();
    held->SetDefinitionIndex(definition);
    enemy->GetInventory()->AddItem(held);
  }
  CPsycheControlAI* control = TakeOver(enemy, controller);
  control->Release(enemy, false);
  ASSERT_EQ(enemy->GetInventory()->GetItemCount(), 1u);
  EXPECT_EQ(enemy->GetInventory()->GetItem(0)->GetDefinitionIndex(), 1 - item);
}

// The controller is made outside the layer so that the test may delete it. Deleting it clears the
// control's pointer and leaves the enemy controlled; deleting the control then has to undo the
// change of sides without a release.
TEST_F(PsycheControlAITest, DeletedPartsAreForgottenAndDestructionGivesTheCategoriesBack)
{
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* other = AddEntity<CEntityAnimated>("Other", 1, 200, kEnemySide);
  auto* controller = CKitLayer::MakePart("Controller", 300, 100, LayerPartActive | kPlayerSide);
  CPsycheControlAI* control = TakeOver(enemy, controller);
  control->OnOwnerDamagedPart(enemy, other);
  ASSERT_EQ(control->GetOldFlags(), kEnemySide);

  delete controller;
  EXPECT_EQ(control->GetWhoControlling(), nullptr);
  EXPECT_FALSE(control->IsMarkedForDeletion()) << "a deleted controller does not end the control";

  // Taken off first, so that the enemy does not keep a pointer to a deleted AI.
  enemy->RemoveAI(control);
  delete control;
  EXPECT_EQ(enemy->GetFlags() & (kPlayerSide | kEnemySide | kTeamMember), kEnemySide);
  EXPECT_FALSE(HasAI(enemy, m_faction)) << "the old AI went with the control";
}
// The player who commanded the enemy commands the controller again.
TEST_F(PsycheControlAITest, TheReleaseHandsThePlayersSelectionBackToTheController)
{
  m_game.state.AddNetPlayer(1);
  m_game.state.AddNetPlayer(2);
  CEntityAnimated* enemy = AddEnemy("Enemy", 100, kEnemySide | kSelectable);
  CEntityAnimated* controller = AddController();
  CPsycheControlAI* control = TakeOver(enemy, controller);
  m_game.state.SelectMemberAndSend(enemy, true, false, 1);
  // Counted after the selection, which sends too, so that the difference below belongs to the
  // release alone.
  const int sends = m_game.state.GetSelections().GetSentTeamBarFlags(1).sends;

  control->Release(enemy, true);
  EXPECT_EQ(m_game.state.FindSelectionGroup(enemy), -1);
  EXPECT_EQ(m_game.state.GetSelections().GetSentTeamBarFlags(1).sends, sends + 1) << "the player's selection is sent";
  // Both are the same message type, so selecting and deselecting add up to two.
  EXPECT_EQ(CountOffered(m_spy, "CSelectMessage"), 2) << "selected, then deselected";
  ASSERT_EQ(m_game.selections.size(), 1u);
  EXPECT_EQ(m_game.selections[0].member, controller);
  EXPECT_EQ(m_game.selections[0].player, 1);
  EXPECT_FALSE(m_game.selections[0].anyFlag) << "a plain click: no add, Shift, Ctrl or double click";
}

// One controller holds two enemies, each lacking one condition. The first is released while the
// controller lives, so only the missing selection can explain why nothing is handed back; the
// second is selected but has lost its controller.
TEST_F(PsycheControlAITest, ANobodysSelectionOrNoControllerHandsNothingBack)
{
  m_game.state.AddNetPlayer(1);
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* other = AddEnemy("Other", 200);
  auto* controller = CKitLayer::MakePart("Controller", 300, 100, LayerPartActive | kPlayerSide);
  CPsycheControlAI* unselected = TakeOver(enemy, controller);
  CPsycheControlAI* lost = TakeOver(other, controller);
  m_game.state.GetSelections().SelectMember(other, true, false, 0);
  ASSERT_TRUE(m_game.state.GetSelections().IsSelected(other, 0));

  unselected->Release(enemy, true);
  EXPECT_TRUE(m_game.selections.empty()) << "nobody had the enemy selected";
  delete controller;
  lost->Release(other, true);
  EXPECT_FALSE(m_game.state.GetSelections().IsSelected(other, -1)) << "the enemy still leaves the selection";
  EXPECT_TRUE(m_game.selections.empty()) << "there is no controller to select";
}

// The handing back belongs to every end of the control shown here, not just to a direct Release:
// the death empties player 0's selection and asks for the controller for that same player.
TEST_F(PsycheControlAITest, ASelectedEnemyThatDiesHandsTheSelectionBack)
{
  m_game.state.AddNetPlayer(1);
  CEntityAnimated* enemy = AddEnemy("Enemy", 100);
  CEntityAnimated* controller = AddController();
  TakeOver(enemy, controller);
  m_game.state.GetSelections().SelectMember(enemy, true, false, 0);

  enemy->TakeDamage(150.0f, m_laser, nullptr);
  ASSERT_FALSE(enemy->IsAlive());
  EXPECT_EQ(m_game.state.GetSelections().GetSelectedCount(0), 0);
  ASSERT_EQ(m_game.selections.size(), 1u);
  EXPECT_EQ(m_game.selections[0].member, controller);
  EXPECT_EQ(m_game.selections[0].player, 0);
}
} // namespace
