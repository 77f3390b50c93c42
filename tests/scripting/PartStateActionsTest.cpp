// The part-state actions: showing, hiding, collision, activation, deletion,
// destruction, pain, switches, attaching and removing AIs, home positions,
// drawing height and order, and explosion effects, on real parts and
// entities of models in a cache folder, with sounds on the capture output.

#include "kit/entities/EntityTestSupport.h"
#include "kit/scripting/HearingLayer.h"
#include "kit/scripting/KitLivePart.h"

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "kernel/ActionQueue.h"
#include "kernel/ActionQueueItem.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/doors/FlipSwitchAction.h"
#include "scripting/actions/orders/SetHomeAction.h"
#include "scripting/actions/parts/ActivateAction.h"
#include "scripting/actions/parts/AddAIAction.h"
#include "scripting/actions/parts/CreateExplosionAction.h"
#include "scripting/actions/parts/DeactivateAction.h"
#include "scripting/actions/parts/DeleteAction.h"
#include "scripting/actions/parts/DestroyAction.h"
#include "scripting/actions/parts/FakeRenderHeightAction.h"
#include "scripting/actions/parts/HideAction.h"
#include "scripting/actions/parts/OffsetYSortAction.h"
#include "scripting/actions/parts/PainAction.h"
#include "scripting/actions/parts/RemoveAIAction.h"
#include "scripting/actions/parts/SetCollidableAction.h"
#include "scripting/actions/parts/ShowAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Models "Crate" (100 hit points, activate sound "Clang.wav"), "Bare" (no hit
// points) and "Boom" (an explosion: "Idle" of three frames at 10 per second,
// activate sound "Boom.wav"), "Dud" (an explosion model without "Idle").
class PartStateActions : public ModelTest::ModelFiles
{
protected:
  // The order matters: the sound bank is filled before the models that name its sounds are
  // written, and the model table is set before a test can place an entity by model number.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CRecordingTestAction::ClearRuns();
    Kit::SeedSharedGenerators();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name :
         {"Sounds/!None.wav", "Sounds/Error.wav", "Sounds/Boom.wav", "Sounds/Clang.wav", "Sounds/Ouch.wav"}) {
      WriteFile(name, EntityTest::SilentWav());
    }
    // One for each file written above; a sound that failed to load would stop the set-up here
    // instead of confusing a later test.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 5);
    WriteModel("Crate", 100.0f, "Clang.wav", 1);
    WriteModel("Bare", 0.0f, "Error.wav", 1);
    WriteModel("Boom", 0.0f, "Boom.wav", 3);
    WriteModel("Dud", 0.0f, "Boom.wav", 0);
    // Model numbers start at 1 in this order: Crate is 1, Bare 2, Boom 3 and Dud 4. The tests pass
    // these bare numbers to AddEntity and EntitiesOfModel, so a new model belongs at the end.
    ModelTest::SetModelTable({"Crate", "Bare", "Boom", "Dud"});
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // The layer goes first, while the models and sounds that its parts refer to still exist.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelTest::ModelFiles::TearDown();
  }

  // Builds a model in memory and writes it to the cache folder, where the model table finds it by
  // name. With no idle frames the model gets a one-frame "Burst" instead, so it still has a
  // sequence but none called "Idle". A failed assertion leaves only this helper, not the SetUp
  // that called it.
  static void WriteModel(const char* name, float hitPoints, const char* activateSound, int idleFrames)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    if (idleFrames > 0) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, static_cast<std::uint32_t>(idleFrames), 10.0f));
    } else {
      model.AddSequence("Burst", ModelTest::MakeSequence(1, 1, 10.0f));
    }
    model.SetPropertyFromText("Hit Points", EntityTest::Format("%g", hitPoints).c_str(), nullptr);
    model.SetPropertyFromText("Activate Sound", activateSound, nullptr);
    model.SetPropertyFromText("Pain Sound", "!None.wav", nullptr);
    model.SetPropertyFromText("Death Sound", "!None.wav", nullptr);
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // Places an entity that is fully set up before the layer sees it. Only model 1, the crate, gets
  // the hit points flag, matching the models written in SetUp. The caller keeps a plain pointer
  // for looking at the entity, which turns stale once the layer removes it.
  template <class Entity = CEntityAnimated>
  Entity* AddEntity(const char* name, int model, float x, float y, std::uint32_t flags = kLivePart)
  {
    auto* entity = new Entity();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(model);
    entity->SetPosition(x, y);
    entity->AssignFlags(flags | (model == 1 ? uint32_t{LayerPartHasHitPoints} : 0u));
    // The qualified call picks the base layer's overload for a finished part, and not the kit
    // layer's helper that creates one from a name and a position.
    EXPECT_TRUE(m_layer->CLayer::AddPart(entity));
    return entity;
  }

  // Trigger and instigator are null unless a test gives them, so an action that looks for one of
  // them finds nothing by default.
  bool Run(CAction& action, CLayerPart* trigger = nullptr, CLayerPart* instigator = nullptr)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }

  // Looks the property up first, so a misspelt or renamed property fails the test by name instead
  // of leaving the action at its default.
  static void Set(CAction& action, const char* property, const char* value)
  {
    ASSERT_NE(action.GetClassInfo()->FindProperty(property), nullptr) << property;
    action.SetPropertyFromText(property, value, nullptr);
  }

  // One step of the whole layer, seen from everywhere.
  void Step(float seconds = 0.1f) { m_layer->GetRecord().UpdateParts({CRect(0, 0, 1024, 768)}, seconds); }

  CActionQueue& Queue() { return m_layer->GetRecord().GetActionQueue(); }

  // The animated entities of the model on the layer.
  std::vector<CEntityAnimated*> EntitiesOfModel(int model)
  {
    CObjectPointerList found;
    m_layer->GetRecord().GetParts().FindByClass(found, CEntityAnimated::GetStaticClassInfo(), 0, 0, 0);
    std::vector<CEntityAnimated*> entities;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      auto* entity = found.GetPartAs<CEntityAnimated>(i);
      if (entity->GetModelIndex() == model) {
        entities.push_back(entity);
      }
    }
    return entities;
  }

  // Declared before the layer, which holds a pointer to it, so that it is destroyed after the
  // layer.
  CKitGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
};

// The answer tells whether at least one part changed: a list of one hidden and one visible part
// succeeds, and the same list fails on the next run.
TEST_F(PartStateActions, ShowAndHideChangeOnlyWhatIsNotAlreadySo)
{
  CFreeRangePoly* hidden = m_layer->AddPart("Hidden", 100, 100, LayerPartActive);
  CFreeRangePoly* shown = m_layer->AddPart("Shown", 200, 100);
  CShowAction show;
  show.ResetProperties();
  Set(show, "Target Name", "Shown");
  EXPECT_FALSE(Run(show)) << "already visible";
  EXPECT_NE(shown->GetFlags() & LayerPartVisible, 0u);
  Set(show, "Target Name", "Hidden,Shown");
  EXPECT_TRUE(Run(show)) << "one of the two was hidden";
  EXPECT_NE(hidden->GetFlags() & LayerPartVisible, 0u);
  EXPECT_FALSE(Run(show)) << "both are visible now";

  CHideAction hide;
  hide.ResetProperties();
  Set(hide, "Target Name", "Hidden");
  EXPECT_TRUE(Run(hide));
  EXPECT_EQ(hidden->GetFlags() & LayerPartVisible, 0u);
  EXPECT_FALSE(Run(hide)) << "already hidden";
  Set(hide, "Target Name", "");
  EXPECT_FALSE(Run(hide)) << "no name names nothing";
  Set(hide, "Target Name", "Nobody");
  EXPECT_FALSE(Run(hide));
}

TEST_F(PartStateActions, CollisionIsSetAsAskedAndAlwaysSucceeds)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 100, 100);
  CSetCollidableAction action;
  action.ResetProperties();
  Set(action, "Target Name", "Part");
  struct SCase {
    const char* collidable;
    bool expected;
  };
  // Each value comes twice in a row, so the second run finds the flag already as asked. Unlike
  // showing and hiding, that still counts as success.
  for (const SCase& c : {SCase{"0", false}, SCase{"0", false}, SCase{"1", true}, SCase{"1", true}}) {
    Set(action, "Collidable", c.collidable);
    EXPECT_TRUE(Run(action));
    EXPECT_EQ((part->GetFlags() & LayerPartCollideable) != 0, c.expected) << c.collidable;
  }
}

// Activating begins the AIs attached while the part was inactive, and does so once: the refused
// second run adds no further "Begin".
TEST_F(PartStateActions, ActivationStartsTheAIsAndDeactivationStopsNothingTwice)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 100, 100, LayerPartVisible);
  auto* spy = new CMessageSpyAI();
  part->AddAI(spy);
  EXPECT_TRUE(spy->calls.empty()) << "an inactive part does not start its AIs";
  CActivateAction activate;
  activate.ResetProperties();
  Set(activate, "Target Name", "Part");
  EXPECT_TRUE(Run(activate));
  EXPECT_NE(part->GetFlags() & LayerPartActive, 0u);
  EXPECT_EQ(spy->calls, (std::vector<std::string>{"Begin"}));
  EXPECT_FALSE(Run(activate)) << "already active";
  EXPECT_EQ(spy->calls.size(), 1u);

  CDeactivateAction deactivate;
  deactivate.ResetProperties();
  Set(deactivate, "Target Name", "Part");
  EXPECT_TRUE(Run(deactivate));
  EXPECT_EQ(part->GetFlags() & LayerPartActive, 0u);
  EXPECT_FALSE(Run(deactivate)) << "already inactive";
}

// The first part is activated at once and each further one is queued one delay later than the one
// before, unless the delay is at most 0.001 seconds, when none is queued. With a delay of 2 at
// time 10 the queue holds 12 and 14.
TEST_F(PartStateActions, ActivationDelaysUpToAMillisecondApplyToEveryPartAtOnce)
{
  struct SCase {
    const char* delay;
    int activeAtOnce;
    std::uint32_t queued;
  };
  for (const SCase& c : {SCase{"0", 3, 0}, SCase{"0.001", 3, 0}, SCase{"0.0011", 1, 2}, SCase{"2", 1, 2}}) {
    SCOPED_TRACE(c.delay);
    // A new layer for each case brings an empty queue and no lamps left over from the case before.
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_game.SetGameTime(10.0);
    CLayerPart* parts[] = {m_layer->AddPart("Lamp1", 100, 100, 0), m_layer->AddPart("Lamp2", 120, 100, 0),
                           m_layer->AddPart("Lamp3", 140, 100, 0)};
    CActivateAction activate;
    activate.ResetProperties();
    // The name pattern stands for Lamp1, Lamp2 and Lamp3, in that order.
    Set(activate, "Target Name", "Lamp#1-3#");
    Set(activate, "Delay Between Activations", c.delay);
    EXPECT_TRUE(Run(activate));
    int active = 0;
    for (CLayerPart* part : parts) {
      active += (part->GetFlags() & LayerPartActive) != 0 ? 1 : 0;
    }
    EXPECT_EQ(active, c.activeAtOnce);
    ASSERT_EQ(Queue().GetItemCount(), c.queued);
    if (c.queued == 2) {
      const float delay = std::stof(c.delay);
      EXPECT_FLOAT_EQ(Queue().GetItem(0)->GetTimeToExecute(), 10.0f + delay);
      EXPECT_FLOAT_EQ(Queue().GetItem(1)->GetTimeToExecute(), 10.0f + 2.0f * delay);
      // The extra 0.0001 steps past rounding, as the due time is compared as a float. It must stay
      // below the smallest queued delay: with 0.0011 the clock reads about 10.0012, and the third
      // lamp is not due before 10.0022.
      m_game.SetGameTime(10.0 + delay + 0.0001);
      Queue().RunDueActions();
      EXPECT_NE(parts[1]->GetFlags() & LayerPartActive, 0u);
      EXPECT_EQ(parts[2]->GetFlags() & LayerPartActive, 0u);
      m_game.SetGameTime(10.0 + 2.0 * delay + 0.0001);
      Queue().RunDueActions();
      EXPECT_NE(parts[2]->GetFlags() & LayerPartActive, 0u);
    }
  }
}

TEST_F(PartStateActions, TheActivateSoundPlaysOnlyForAnEntityThatWasInactive)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100, LayerPartVisible);
  m_layer->AddPart("Plain", 200, 100, LayerPartVisible);
  CActivateAction activate;
  activate.ResetProperties();
  Set(activate, "Target Name", "Crate");
  EXPECT_TRUE(Run(activate));
  EXPECT_TRUE(m_layer->heard.empty()) << "the sound is asked for";
  // The first run left the crate active. The flag is cleared by hand so that the next run has
  // something to activate, without which no sound would play.
  crate->ClearFlags(LayerPartActive);
  Set(activate, "Play Activate Sound", "1");
  Set(activate, "Target Name", "Crate,Plain");
  EXPECT_TRUE(Run(activate));
  EXPECT_EQ(m_layer->heard, (std::vector<std::string>{"Crate Clang.wav"})) << "a plain part plays nothing";
  EXPECT_FALSE(Run(activate)) << "both are active";
  EXPECT_EQ(m_layer->heard.size(), 1u) << "no sound on an active part";
}

// Deletion only marks the part and tells its listeners that it died; the object stays on the layer
// until the next step. That is why the crate can still be examined after the run.
TEST_F(PartStateActions, DeletingLetsThePartDieAsAPlainPart)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  // The spy lives on the stack and is declared before the step that removes the crate, so it is
  // still there for whatever the crate tells its listeners.
  CMessageSpyAI spy;
  crate->AddListener(&spy);
  CDeleteAction action;
  action.ResetProperties();
  Set(action, "Target Name", "Crate");
  EXPECT_TRUE(Run(action));
  EXPECT_NE(crate->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"Notify Died"}));
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 0.0f) << "deleting is no damage";
  EXPECT_TRUE(m_layer->heard.empty()) << "no death sound";
  // From here on the crate pointer is stale, so the check asks the layer which entities it still
  // has.
  Step();
  EXPECT_TRUE(EntitiesOfModel(1).empty()) << "gone at the layer's next pass";
}

// The damage dealt is what is left and not the full amount: a crate of 100 hit points with 30
// already lost takes 70 and ends at 0. An entity without hit points gets a damage of zero, which
// still kills it, and a debug message is left.
TEST_F(PartStateActions, DestroyingDealsTheHitPointsLeftAndReportsPartsWithoutAny)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  crate->SetCurrentDamage(30.0f);
  CEntityAnimated* bare = AddEntity("Bare", 2, 200, 100);
  m_layer->AddPart("Plain", 300, 100);
  CDestroyAction action;
  action.ResetProperties();
  action.SetTargetName("Crate");
  EXPECT_TRUE(Run(action));
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 0.0f);
  EXPECT_FALSE(crate->IsAlive());

  action.SetTargetName("Bare");
  EXPECT_TRUE(Run(action)) << "the zero damage is still applied";
  EXPECT_FALSE(bare->IsAlive());
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_EQ(m_game.debugMessages.back(),
            "DestroyAction: The specified target layer part has no hit points (can not be destroyed)");

  // Emptied so that the front message can only come from the run on the plain part.
  m_game.debugMessages.clear();
  action.SetTargetName("Plain");
  EXPECT_FALSE(Run(action)) << "a plain part cannot be destroyed";
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_NE(m_game.debugMessages.front().find("EntityDestructable or better is required"), std::string::npos)
      << m_game.debugMessages.front();
  action.SetTargetName(nullptr);
  EXPECT_FALSE(Run(action));
}

// With no target set, the pain goes to the instigator: 100 hit points less 7 leave 93. The two
// failing runs that follow must not touch that number, which the last check confirms.
TEST_F(PartStateActions, PainHurtsTheInstigatorByDefaultWithItsSound)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  CPainAction pain;
  pain.ResetProperties();
  EXPECT_STREQ(pain.GetTargetText(), "$Instigator");
  Set(pain, "Hit Points", "7");
  Set(pain, "Sound", "Ouch.wav");
  EXPECT_TRUE(Run(pain, nullptr, crate));
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 93.0f);
  EXPECT_EQ(m_layer->heard, (std::vector<std::string>{"Crate Ouch.wav"}));
  EXPECT_FALSE(Run(pain)) << "no instigator";
  Set(pain, "Target", "");
  EXPECT_FALSE(Run(pain, nullptr, crate)) << "no target text";
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 93.0f);
}

// Success here means that the pain was handed to the entity, not that it hurt: the run answers
// true while all 100 hit points remain.
TEST_F(PartStateActions, PainOfTypeNoneIsIgnoredByTheEntity)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  CPainAction pain;
  pain.ResetProperties();
  Set(pain, "Damage Type", "!None");
  EXPECT_TRUE(Run(pain, nullptr, crate));
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 100.0f);
}

// The action keeps its own AI as a pattern and attaches a new copy on each run, so running it
// twice gives two objects with separate state.
TEST_F(PartStateActions, AddingAIsAttachesIndependentCopies)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 100, 100);
  CAddAIAction add;
  add.ResetProperties();
  Set(add, "Target Name", "Part");
  EXPECT_FALSE(Run(add)) << "no AI to add";
  // The nested AI can be given only as part of the whole action's text, which also sets the target
  // name again.
  ObjectFromText(&add, "CAddAIAction\r\n{\r\n\tTarget Name=Part\r\n\tAI=CMessageSpyAI\r\n\t{\r\n\t}\r\n}\r\n");
  EXPECT_TRUE(Run(add));
  EXPECT_TRUE(Run(add));
  ASSERT_EQ(part->GetAICount(), 2u);
  auto* first = dynamic_cast<CMessageSpyAI*>(part->GetAI(0));
  auto* second = dynamic_cast<CMessageSpyAI*>(part->GetAI(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->calls, (std::vector<std::string>{"Begin"})) << "begun at once on an active part";
  EXPECT_EQ(second->calls, (std::vector<std::string>{"Begin"}));
  // Only the first copy is told to finish. If both runs had attached the same object, or the
  // copies shared state, the count would not drop from 2 to exactly 1.
  first->finishOnUpdate = true;
  part->Update(0.1f);
  EXPECT_EQ(part->GetAICount(), 1u) << "one copy finishing leaves the other";
}

// A run marks an AI and the part's update removes it. Several runs may therefore fall between two
// updates, and each has to pass over AIs that are marked already, or the second run would pick the
// first AI again.
TEST_F(PartStateActions, RemovingAIsMarksOneMatchingAIPerRunAlsoBeforeTheUpdate)
{
  CFreeRangePoly* part = m_layer->AddPart("Part", 100, 100);
  auto* first = new CMessageSpyAI();
  auto* second = new CMessageSpyAI();
  part->AddAI(first);
  part->AddAI(second);
  CRemoveAIAction remove;
  remove.ResetProperties();
  Set(remove, "Target Name", "Part");
  EXPECT_TRUE(Run(remove)) << "no class named: nothing to do";
  EXPECT_FALSE(first->IsMarkedForDeletion());
  Set(remove, "AI", "CMessageSpyAI");
  EXPECT_TRUE(Run(remove));
  EXPECT_TRUE(first->IsMarkedForDeletion());
  EXPECT_FALSE(second->IsMarkedForDeletion());
  EXPECT_TRUE(Run(remove)) << "the marked one is passed over";
  EXPECT_TRUE(second->IsMarkedForDeletion());
  EXPECT_TRUE(Run(remove)) << "none left is no failure";
  // Both AIs are removed here, so their pointers must not be used below this line.
  part->Update(0.1f);
  EXPECT_EQ(part->GetAICount(), 0u);
  // The class to remove is written by its name, the same form in which it was set above.
  const std::string text = ObjectToText(&remove);
  EXPECT_NE(text.find("AI=CMessageSpyAI"), std::string::npos) << text;
}

TEST_F(PartStateActions, SetHomeTakesTheCurrentPlaceOfACharacter)
{
  auto* guard = AddEntity<CEntityCharacter>("Guard", 1, 100, 100);
  // Moved after it was added, so that the expected home of 150, 120 can come only from the current
  // position and not from the 100, 100 it started at.
  guard->SetPosition(150.0f, 120.0f);
  m_layer->AddPart("Plain", 300, 100);
  CSetHomeAction action;
  action.ResetProperties();
  // The plain part is in the list to show that a target which is no character does not make the
  // run fail.
  Set(action, "Target", "Guard,Plain");
  EXPECT_TRUE(Run(action));
  SFloatPair home;
  guard->GetHomePosition(home);
  EXPECT_FLOAT_EQ(home.x, 150.0f);
  EXPECT_FLOAT_EQ(home.y, 120.0f);
}

// The entity moves down by as much as its height grows, so y less height stays at 100: height 30
// puts y at 130, and height 10 brings it back to 110. The change is taken from the present height,
// which is why a repeated run moves nothing.
TEST_F(PartStateActions, AFakeRenderHeightKeepsThePictureAndMovesTheEntityDown)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  m_layer->AddPart("Plain", 300, 100);
  CFakeRenderHeightAction action;
  action.ResetProperties();
  Set(action, "Target", "Crate");
  Set(action, "New Render Height", "30");
  EXPECT_TRUE(Run(action));
  EXPECT_EQ(crate->GetHeightInt(), 30);
  EXPECT_FLOAT_EQ(crate->GetY(), 130.0f);
  EXPECT_TRUE(Run(action));
  EXPECT_FLOAT_EQ(crate->GetY(), 130.0f) << "the same height again changes nothing";
  Set(action, "New Render Height", "10");
  EXPECT_TRUE(Run(action));
  EXPECT_FLOAT_EQ(crate->GetY(), 110.0f);
  Set(action, "Target", "Plain");
  EXPECT_FALSE(Run(action)) << "only entities";
}

// The offset is kept in the model and not in the entity, so a run on any entity of that model
// moves the sorting of all of them. Each run adds to the last: two runs on one crate and one
// through the hidden entity make 30.
TEST_F(PartStateActions, TheSortingOffsetIsSharedByTheModelAndAddsUp)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  CEntityAnimated* other = AddEntity("Other", 1, 200, 100);
  CEntityAnimated* hidden = AddEntity("Hidden", 1, 300, 100, LayerPartActive);
  // Taken from the model as loaded, so the checks below do not depend on its starting value.
  const int before = crate->GetModel()->GetSortingY();
  COffsetYSortAction action;
  action.ResetProperties();
  Set(action, "Target", "Crate");
  Set(action, "Y Sort Offset", "10");
  EXPECT_TRUE(Run(action));
  EXPECT_TRUE(Run(action));
  EXPECT_EQ(crate->GetModel()->GetSortingY(), before + 20);
  EXPECT_EQ(other->GetSortingY(), crate->GetSortingY()) << "every entity of the model";
  EXPECT_NE(crate->GetFlags() & LayerPartVisible, 0u);
  Set(action, "Target", "Hidden");
  EXPECT_TRUE(Run(action));
  EXPECT_EQ(crate->GetModel()->GetSortingY(), before + 30);
  EXPECT_EQ(hidden->GetFlags() & LayerPartVisible, 0u) << "a hidden entity stays hidden";
  m_layer->AddPart("Plain", 400, 100);
  Set(action, "Target", "Plain");
  EXPECT_FALSE(Run(action));
}

// One explosion is made for each part named. It stands at the part's position plus the offsets:
// the crate at 100, 100 with height 5 and offsets 4, -2 and 3 gives 104, 98 and height 8.
TEST_F(PartStateActions, AnExplosionIsATemporaryEntityThatPlaysOnceAndGoes)
{
  CEntityAnimated* crate = AddEntity("Crate", 1, 100, 100);
  crate->SetRenderingHeight(5);
  SFloatPair plain;
  // The position is read back from the part instead of assuming that it equals the numbers passed
  // in.
  m_layer->AddPart("Plain", 300, 200)->GetPosition(plain);
  CCreateExplosionAction action;
  action.ResetProperties();
  Set(action, "Location Entity", "Crate,Plain");
  EXPECT_FALSE(Run(action)) << "no explosion model";
  Set(action, "Explosion Model", "Boom");
  Set(action, "X Offset", "4");
  Set(action, "Y Offset", "-2");
  Set(action, "Height Offset", "3");
  EXPECT_TRUE(Run(action));
  const std::vector<CEntityAnimated*> booms = EntitiesOfModel(3);
  ASSERT_EQ(booms.size(), 2u);
  std::vector<std::string> places;
  for (CEntityAnimated* boom : booms) {
    places.push_back(EntityTest::Format("%g", boom->GetX()) + "," + EntityTest::Format("%g", boom->GetY()) + "," +
                     std::to_string(boom->GetHeightInt()));
    EXPECT_EQ(boom->GetFlags() & (LayerPartCollideable | LayerPartStationary), 0u);
    EXPECT_EQ(boom->GetCreatedBy(), nullptr);
  }
  // Sorted as text, so the test does not depend on the order in which the layer lists the
  // entities. The expected places below have to stand in text order as well.
  std::sort(places.begin(), places.end());
  const std::string atPlain =
      EntityTest::Format("%g", plain.x + 4.0f) + "," + EntityTest::Format("%g", plain.y - 2.0f) + ",3";
  EXPECT_EQ(places, (std::vector<std::string>{"104,98,8", atPlain})) << "a plain part has no height";
  EXPECT_EQ(m_layer->heard, (std::vector<std::string>{"? Boom.wav", "? Boom.wav"}));
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 100.0f) << "no damage";
  // Ten steps of 0.1 seconds make one second, well beyond the 0.3 seconds that three frames at 10
  // per second take.
  for (int step = 0; step < 10; ++step) {
    Step();
  }
  EXPECT_TRUE(EntitiesOfModel(3).empty()) << "the explosions are gone";
}

// Dud has only "Burst", so there is no "Idle" to play through and a single step is enough to
// remove the explosion. Its model does name a sound, so the silence comes from the switched-off
// default sound.
TEST_F(PartStateActions, AnExplosionModelWithoutIdleGoesAtOnceAndWithoutSoundWhenAsked)
{
  AddEntity("Crate", 1, 100, 100);
  CCreateExplosionAction action;
  action.ResetProperties();
  Set(action, "Location Entity", "Crate");
  Set(action, "Explosion Model", "Dud");
  Set(action, "Play Default Sound", "0");
  EXPECT_TRUE(Run(action));
  EXPECT_TRUE(m_layer->heard.empty());
  Step();
  EXPECT_TRUE(EntitiesOfModel(4).empty());
}

// Two separate reasons to fail: the plain part is no animated entity, while the crate is one but
// its model has only "Idle".
TEST_F(PartStateActions, FlippingNeedsAnAnimatedSwitch)
{
  m_layer->AddPart("Plain", 100, 100);
  AddEntity("Crate", 1, 200, 100);
  CFlipSwitchAction action;
  action.ResetProperties();
  Set(action, "Switch Name", "Plain");
  EXPECT_FALSE(Run(action)) << "not animated";
  Set(action, "Switch Name", "Crate");
  EXPECT_FALSE(Run(action)) << "no switching sequence";
}

// The copies are compared by writing them out again, so a property that is lost or changed on the
// way shows up without being named here.
TEST_F(PartStateActions, TheActionsReadBackFromTheirTextForm)
{
  CCreateExplosionAction explosion;
  explosion.ResetProperties();
  Set(explosion, "Explosion Model", "Boom");
  Set(explosion, "Height Offset", "-4");
  CCreateExplosionAction explosionCopy;
  ObjectFromText(&explosionCopy, ObjectToText(&explosion));
  EXPECT_EQ(ObjectToText(&explosionCopy), ObjectToText(&explosion));
  CPainAction pain;
  pain.ResetProperties();
  // Written straight after the reset, so the text shows the defaults for damage type and target.
  const std::string text = ObjectToText(&pain);
  EXPECT_NE(text.find("Unavoidable"), std::string::npos) << text;
  EXPECT_NE(text.find("$Instigator"), std::string::npos) << text;
  CAddAIAction add;
  ObjectFromText(&add, "CAddAIAction\r\n{\r\n\tTarget Name=A\r\n\tAI=CMessageSpyAI\r\n\t{\r\n\t}\r\n"
                       "\tDelay Between Adds=1.5\r\n}\r\n");
  EXPECT_NE(ObjectToText(&add).find("CMessageSpyAI"), std::string::npos);
  CAddAIAction addCopy;
  // The nested AI and the delay also have to survive the binary form, not just the text.
  ObjectFromBinary(&addCopy, ObjectToBinary(&add));
  EXPECT_EQ(ObjectToText(&addCopy), ObjectToText(&add));
}
} // namespace
