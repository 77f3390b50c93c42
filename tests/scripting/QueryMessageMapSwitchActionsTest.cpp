// The query actions (doors, existence, life), the message actions and the
// map-switch base with its "$return" bookkeeping, same-map relocation and
// checked map names. A test subclass stands for the game's map switch.

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/KitLivePart.h"

#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "ai/devices/DoorAI.h"
#include "entities/EntityMovable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/MessageTypeRegistry.h"
#include "kernel/messages/WeaponDischargedMessage.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/doors/IsDoorClosedAction.h"
#include "scripting/actions/doors/IsDoorLockedAction.h"
#include "scripting/actions/doors/IsDoorOpenAction.h"
#include "scripting/actions/orders/SendMessageAction.h"
#include "scripting/actions/orders/SendWeaponDischargedMessage.h"
#include "scripting/actions/parts/CheckExistenceAction.h"
#include "scripting/actions/parts/IsAliveAction.h"
#include "scripting/actions/view/SwitchMapActionBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands for the game's map switch: writes down what it was asked.
class CTestSwitchMapAction : public CSwitchMapActionBase
{
  DECLARE_PERSISTENT(CTestSwitchMapAction)
public:
  // Called on the derived action once the base has accepted the map. It notes map, location and
  // part name as one string, such as "Beta $0,0 Hero", and changes nothing else, so the part stays
  // in its layer and one test can ask for several switches. Both texts and the part must be
  // non-null here.
  void SwitchMapTo(const char* mapName, const char* location, CLayerPart* part) override
  {
    switches.push_back(std::string(mapName) + " " + location + " " + part->GetName());
  }
  std::vector<std::string> switches;
};

// Writes down the shooter and target of a weapon-discharged message.
class CDischargeSpyAI : public CMessageSpyAI
{
public:
  // Picks the shooter and target out of a discharge message, then hands every message on to the
  // base spy. That last call must stay: the base keeps the message list and gives the answer that
  // tells the sender whether the message was handled.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    // The type id has to match before the downcast, because static_cast does no check of its own
    // and any kind of message arrives here.
    if (message.GetType() == CWeaponDischargedMessage::TypeId()) {
      const auto& discharged = static_cast<CWeaponDischargedMessage&>(message);
      shooter = discharged.GetShooter();
      target = discharged.GetTarget();
    }
    return CMessageSpyAI::HandleMessage(owner, message);
  }
  CLayerPart* shooter = nullptr;
  CLayerPart* target = nullptr;
};
} // namespace

// The class needs its registration because a test reads an action from text that starts with this
// class name. It adds no properties, so what it reads and writes is what the base declares.
IMPLEMENT_PERSISTENT(CTestSwitchMapAction, 1.0f, CSwitchMapActionBase)

void CTestSwitchMapAction::DeclareProperties(CPropertyBuilder<CTestSwitchMapAction>&) {}

namespace
{

// Models "Door" (sequences "open", "Closed", "Opening") and "Guard" (50 hit
// points), on layer "Alpha".
class QueryActions : public ModelTest::ModelFiles
{
protected:
  // The order of the model table gives the numbers that Add takes: 1 is "Door" and 2 is "Guard".
  // The model files are written before the table names them.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    WriteModel("Door", 0.0f, {"open", "Closed", "Opening"});
    WriteModel("Guard", 50.0f, {"Idle"});
    ModelTest::SetModelTable({"Door", "Guard"});
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    // The map-switch tests depend on this name. A came-from map of "Alpha" counts as the current
    // map, and "Alpha" is what a part is given as its came-from map when it leaves.
    m_layer->GetRecord().SetPartialFileNameText("Alpha");
  }

  // The layer and its entities go first, while the model table still has its entries. The table is
  // shared by the whole program, so it is emptied here to keep these models out of later tests.
  void TearDown() override
  {
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Builds a model in memory and saves it as, for example, "Cache/Models/Door.mdl16". Each
  // sequence has the same dummy content, since the tests look only at its name. The bounds are a
  // square from -3 to 3 on both axes. A failed assertion leaves only this helper, and the test
  // itself goes on.
  static void WriteModel(const char* name, float hitPoints, std::initializer_list<const char*> sequences)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      model.AddSequence(sequence, ModelTest::MakeSequence(1, 1, 10.0f));
    }
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // Creates an entity, gives it a model and puts it in the layer. The model is set before the
  // sequence, because the sequence is looked up by name among those of the model. The default
  // flags make a live part; pass others to get an inactive one.
  template <class Entity = CEntityAnimated>
  Entity* Add(const char* name, int model, float x, float y, const char* sequence, std::uint32_t flags = kLivePart)
  {
    auto* entity = new Entity();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(model);
    entity->SetPosition(x, y);
    entity->AssignFlags(flags);
    EXPECT_TRUE(entity->SetSequence(sequence));
    // The qualified call reaches the overload that takes a ready-made part. The kit layer has an
    // AddPart of its own, which builds a part from a name and a position.
    EXPECT_TRUE(m_layer->CLayer::AddPart(entity));
    return entity;
  }

  // Runs the action with no trigger AI. Leaving out the trigger part or the instigator passes
  // null, which is how the tests check actions that lack the part they work on.
  bool Run(CAction& action, CLayerPart* trigger = nullptr, CLayerPart* instigator = nullptr)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }

  // Checks that the property exists before setting it, so a renamed or misspelled property fails
  // the test by name instead of leaving the default in force.
  static void Set(CAction& action, const char* property, const char* value)
  {
    ASSERT_NE(action.GetClassInfo()->FindProperty(property), nullptr) << property;
    action.SetPropertyFromText(property, value, nullptr);
  }

  // Gives the centre as text, so two positions compare in one step and a failure shows both. The
  // "%g" form drops trailing zeros: 50.0 and 60.0 become "50,60".
  static std::string Centre(const CLayerPart* part)
  {
    SFloatPair centre;
    part->GetCenter(centre);
    return EntityTest::Format("%g", centre.x) + "," + EntityTest::Format("%g", centre.y);
  }

  // Declared before the layer, which keeps a pointer to it, so the game is destroyed after the
  // layer.
  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
};

// Open and closed come from the name of the current sequence, and locked comes from the door AI. A
// door in "Opening" is therefore neither open nor closed, and "Shut", which has no door AI, is
// closed but not locked.
TEST_F(QueryActions, DoorQueriesReadTheSequenceAndTheDoorAI)
{
  Add("Lower", 1, 100, 100, "open");
  Add("Shut", 1, 200, 100, "Closed");
  Add("Moving", 1, 300, 100, "Opening");
  CEntityAnimated* locked = Add("Locked", 1, 400, 100, "Closed");
  auto* ai = new CDoorAI();
  ObjectFromText(ai, "CDoorAI\r\n{\r\n\tIs Locked=1\r\n}\r\n");
  locked->AddAI(ai);
  m_layer->AddPart("Plain", 500, 100);
  struct SCase {
    const char* door;
    bool open;
    bool closed;
    bool isLocked;
  };
  // In the last case one matching door in a list is enough: "Moving" is not open but "Lower" is,
  // so the open query succeeds. Parts without a door sequence and names that match nothing answer
  // no to all three queries.
  const SCase cases[] = {{"Lower", true, false, false},       {"Shut", false, true, false},
                         {"Moving", false, false, false},     {"Locked", false, true, true},
                         {"Plain", false, false, false},      {"Nobody", false, false, false},
                         {"Moving,Lower", true, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.door);
    CIsDoorOpenAction open;
    CIsDoorClosedAction closed;
    CIsDoorLockedAction isLocked;
    for (CAction* action : std::initializer_list<CAction*>{&open, &closed, &isLocked}) {
      // The reset comes first, since it would otherwise wipe the door name again.
      action->ResetProperties();
      Set(*action, "Door Name", c.door);
    }
    EXPECT_EQ(Run(open), c.open);
    EXPECT_EQ(Run(closed), c.closed);
    EXPECT_EQ(Run(isLocked), c.isLocked);
  }
}

TEST_F(QueryActions, ExistenceAndLifeCountActiveAndLivingParts)
{
  Add("Guard1", 2, 100, 100, "Idle");
  CEntityAnimated* second = Add("Guard2", 2, 200, 100, "Idle", LayerPartVisible);
  CCheckExistenceAction exists;
  exists.ResetProperties();
  // The number range in the name stands for "Guard1" and "Guard2", so a minimum of 2 needs both to
  // count.
  Set(exists, "Name To Check For", "Guard#1-2#");
  Set(exists, "Desired Minimum Count", "2");
  EXPECT_FALSE(Run(exists)) << "one of the two is inactive";
  second->SetFlags(LayerPartActive);
  EXPECT_TRUE(Run(exists));
  Set(exists, "Desired Minimum Count", "3");
  EXPECT_FALSE(Run(exists));
  Set(exists, "Name To Check For", "");
  Set(exists, "Desired Minimum Count", "1");
  EXPECT_FALSE(Run(exists)) << "an empty name counts nothing";

  CIsAliveAction alive;
  alive.ResetProperties();
  Set(alive, "Name To Check For", "Guard#1-2#,Plain");
  m_layer->AddPart("Plain", 300, 100);
  Set(alive, "Desired Minimum Count", "2");
  EXPECT_TRUE(Run(alive)) << "the plain part is reported and not counted";
  // Damage of 50 uses up the 50 hit points of the model. Only "Guard1" is then alive, which misses
  // the minimum of 2 and later meets the minimum of 1.
  second->SetCurrentDamage(50.0f);
  EXPECT_NE(second->GetFlags() & LayerPartActive, 0u);
  EXPECT_FALSE(Run(alive)) << "no hit points left, though still active";
  Set(alive, "Desired Minimum Count", "1");
  EXPECT_TRUE(Run(alive));
}

TEST_F(QueryActions, AMessageGoesByItsNameAndAnUnknownNameBecomesAType)
{
  CFreeRangePoly* part = m_layer->AddPart("Console", 100, 100);
  // Registers the name in this spelling before the action looks it up in lower case. Both
  // spellings must lead to the same type for the spy to note "Power Up".
  CMessageTypeRegistry::GetTypeId("Power Up");
  auto* spy = new CMessageSpyAI("Power Up");
  part->AddAI(spy);
  CSendMessageAction send;
  send.ResetProperties();
  EXPECT_STREQ(send.GetTargetText(), "$Trigger");
  EXPECT_FALSE(Run(send, part)) << "no message";
  Set(send, "Message", "power up");
  EXPECT_TRUE(Run(send, part));
  EXPECT_EQ(spy->messages.back(), "Power Up") << "names are compared without regard to case";
  // The address of a local object makes the name unlikely to have been registered by an earlier
  // test in the same process.
  const std::string unknown = "Nobody Listens " + std::to_string(reinterpret_cast<std::uintptr_t>(&send));
  Set(send, "Message", unknown.c_str());
  EXPECT_FALSE(Run(send, part));
  const std::uint32_t id = CMessageTypeRegistry::GetTypeId(unknown.c_str());
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(id), unknown.c_str()) << "registered by the run";
  EXPECT_FALSE(Run(send)) << "no trigger part";
}

TEST_F(QueryActions, TheWeaponDischargedNoticeGoesToTheTriggerPartAlone)
{
  CEntityAnimated* guard = Add("Guard", 2, 100, 100, "Idle");
  CEntityAnimated* target = Add("Target", 2, 200, 100, "Idle");
  guard->SetCurrentTarget(target);
  auto* spy = new CDischargeSpyAI();
  // The run succeeds only if the guard handles the message, so its spy is told to accept this
  // type. The bystander accepts nothing but would still note a message that reached it.
  spy->handledNames.emplace_back(CWeaponDischargedMessage::kTypeName);
  guard->AddAI(spy);
  auto* bystander = new CDischargeSpyAI();
  target->AddAI(bystander);
  CSendWeaponDischargedMessage send;
  EXPECT_FALSE(Run(send)) << "no trigger part";
  EXPECT_TRUE(Run(send, guard));
  EXPECT_EQ(spy->shooter, guard);
  EXPECT_EQ(spy->target, target);
  EXPECT_TRUE(bystander->messages.empty());
}

class MapSwitch : public QueryActions
{
protected:
  CTestSwitchMapAction m_action;
};

// The came-from map equals the current one, so the part is moved within the layer and no switch is
// asked for. Its old centre becomes the new came-from position, which makes a second return lead
// back again. The upper-case "$RETURN" shows that case does not matter.
TEST_F(MapSwitch, ReturningOnTheSameMapGoesBackAndRemembersWhereItCameFrom)
{
  auto* hero = Add<CEntityMovable>("Hero", 2, 300, 200, "Idle");
  hero->SetCameFrom("Alpha", SFloatPair{50.0f, 60.0f});
  const std::string before = Centre(hero);
  EXPECT_TRUE(m_action.SwitchMap(hero, nullptr, "$RETURN"));
  EXPECT_EQ(Centre(hero), "50,60");
  EXPECT_STREQ(hero->GetCameFromMap(), "Alpha");
  SFloatPair cameFrom;
  hero->GetCameFromPosition(cameFrom);
  EXPECT_EQ(EntityTest::Format("%g", cameFrom.x) + "," + EntityTest::Format("%g", cameFrom.y), before);
  EXPECT_TRUE(m_action.switches.empty());
  // The action keeps its own copy of the goal. By now the came-from position of the part has been
  // overwritten with the place it left.
  EXPECT_FLOAT_EQ(m_action.GetReturnPoint().x, 50.0f);
}

TEST_F(MapSwitch, ReturningToAnotherMapSwitchesThere)
{
  // A switch needs the map file to exist, so an empty one is enough here.
  ASSERT_EQ(std::system("mkdir -p Levels && touch Levels/Beta.qop"), 0);
  auto* hero = Add<CEntityMovable>("Hero", 2, 300, 200, "Idle");
  hero->SetCameFrom("Beta", SFloatPair{50.0f, 60.0f});
  EXPECT_TRUE(m_action.SwitchMap(hero, "Ignored", "$return"));
  // With "$return" the map argument is ignored and the came-from map "Beta" is used instead.
  EXPECT_EQ(m_action.switches, (std::vector<std::string>{"Beta $0,0 Hero"}));
  EXPECT_STREQ(hero->GetCameFromMap(), "Alpha");
}

// The came-from map changes from "Gamma" to "Alpha" before the file is looked for, so a failed
// switch has already replaced it.
TEST_F(MapSwitch, AMissingMapFailsAfterTheComingFromIsUpdated)
{
  auto* hero = Add<CEntityMovable>("Hero", 2, 300, 200, "Idle");
  hero->SetCameFrom("Gamma", SFloatPair{1.0f, 2.0f});
  const std::string before = Centre(hero);
  EXPECT_FALSE(m_action.SwitchMap(hero, "Nowhere", "Spot"));
  EXPECT_EQ(Centre(hero), before) << "the part stays";
  EXPECT_STREQ(hero->GetCameFromMap(), "Alpha");
  EXPECT_EQ(m_game.printedMessages, (std::vector<std::string>{"File Not found", "Nowhere"}));
  EXPECT_TRUE(m_action.switches.empty());
}

TEST_F(MapSwitch, OnlyPlainNamesUnderTheMapsFolderAreSwitchedTo)
{
  // "Outside.qop" and the "Sub" folder are real, so names such as "../Outside" and "Sub/../Beta"
  // would lead to existing files. They are refused for their form and not because a file is
  // missing.
  ASSERT_EQ(std::system("mkdir -p Levels/Sub && touch Levels/Beta.qop Levels/Sub/Delta.qop Outside.qop"), 0);
  auto* hero = Add<CEntityMovable>("Hero", 2, 300, 200, "Idle");
  struct SCase {
    const char* map;
    bool switched;
  };
  const SCase cases[] = {{"Beta", true},         {"Sub/Delta", true},      {"../Outside", false},
                         {"Sub/../Beta", false}, {"Sub\\..\\Beta", false}, {"/tmp/Beta", false},
                         {"\\Beta", false},      {"C:Beta", false},        {"..", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.map);
    m_action.switches.clear();
    m_game.printedMessages.clear();
    EXPECT_EQ(m_action.SwitchMap(hero, c.map, "Spot"), c.switched);
    EXPECT_EQ(m_action.switches.size(), c.switched ? 1u : 0u);
    if (!c.switched) {
      EXPECT_EQ(m_game.printedMessages, (std::vector<std::string>{"File Not found", c.map}));
    }
  }
  // Only a path step that consists of ".." alone counts as a climb.
  EXPECT_FALSE(CSwitchMapActionBase::IsUnsafeMapName("Beta..Gamma")) << "dots inside a name are no climb";
}

TEST_F(MapSwitch, RelocationMovesOnlyAnimatedEntitiesAndKeepsReturnForOthers)
{
  CFreeRangePoly* plain = m_layer->AddPart("Crate", 100, 100);
  // An empty map name, like a null one, means relocation within the current map.
  EXPECT_FALSE(m_action.SwitchMap(plain, "", "Spot"));
  EXPECT_EQ(m_game.debugMessages, (std::vector<std::string>{"Relocate can only be used to move animated entities"}));

  // An animated entity that cannot move keeps "$return" as a spawn name.
  CEntityAnimated* statue = Add("Statue", 2, 100, 300, "Idle");
  CFreeRangePoly* spawn = m_layer->AddPart("$return", 400, 350);
  EXPECT_TRUE(m_action.SwitchMap(statue, nullptr, "$return"));
  EXPECT_EQ(Centre(statue), Centre(spawn));
}

TEST_F(MapSwitch, ExecuteSwitchesTheInstigatorAndReadsTheOldKey)
{
  auto* hero = Add<CEntityMovable>("Hero", 2, 300, 200, "Idle");
  CFreeRangePoly* spot = m_layer->AddPart("Spot", 500, 500);
  // The text uses the older key "Spawn Point"; the value is written back under "New Location". No
  // map is named, so Execute relocates the instigator to "Spot" in the same layer.
  ObjectFromText(&m_action, "CTestSwitchMapAction\r\n{\r\n\tSpawn Point=Spot\r\n}\r\n");
  EXPECT_NE(ObjectToText(&m_action).find("New Location=Spot"), std::string::npos) << ObjectToText(&m_action);
  EXPECT_TRUE(Run(m_action, nullptr, hero));
  EXPECT_EQ(Centre(hero), Centre(spot));
  EXPECT_EQ(hero->GetUpdatesSinceRelocate(), 0u);
  EXPECT_FALSE(Run(m_action)) << "no instigator";
}
} // namespace
