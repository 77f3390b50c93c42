// The creation actions: copies of parts on the map, entities as their model
// defines them and entities described inside the action, placed at the
// parts "New Location" names (in those parts' layers) or where they were
// made, with heights, warp-in behaviours and random spreads.

#include "kit/graphics/ModelTestSupport.h"
#include "kit/scripting/KitLivePart.h"

#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "ai/flow/TemporaryTaskAI.h"
#include "core/ClassRegistry.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"
#include "scripting/actions/parts/CloneAction.h"
#include "scripting/actions/parts/CreateCustomEntityAction.h"
#include "scripting/actions/parts/CreateDefaultEntityAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A warp-in effect that runs until ended.
class CCreationTestWarpBehavior : public CRenderEffectBehavior
{
  DECLARE_PERSISTENT(CCreationTestWarpBehavior)
public:
  bool Update(float, CEntityAnimated*) override { return true; }
};
} // namespace

// The warp test names this class in its property text, so the class has to be creatable by name.
// The definition stands between two openings of the unnamed namespace, at file scope.
IMPLEMENT_PERSISTENT(CCreationTestWarpBehavior, 1.0f, CRenderEffectBehavior)

void CCreationTestWarpBehavior::DeclareProperties(CPropertyBuilder<CCreationTestWarpBehavior>&) {}

namespace
{

// Model "Crate" (40 hit points, "Idle") in a cache folder, and two layers.
class CreationActions : public ModelTest::ModelFiles
{
protected:
  // The shared generators are seeded for each test, so random draws repeat from run to run. The
  // last test depends on this: it seeds again and expects its first random spot once more.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    Kit::SeedSharedGenerators();
    // "Crate" gets model index 1, the number AddCrate and CustomText pass to SetModel. Its outline
    // is a 6 by 6 square.
    ASSERT_TRUE(Kit::WriteModelOne("Crate", {{"Idle", 1}}, "0, 0, 6, 0, 6, 6, 0, 6", "40"));
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_other = std::make_unique<CKitLayer>();
    m_other->SetGameContext(&m_game);
  }

  // The layers go first, while the model table that their entities index into is still filled. The
  // base fixture is taken down last, the reverse of SetUp.
  void TearDown() override
  {
    m_layer.reset();
    m_other.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Builds a crate and hands it to the layer; the pointer returned is for looking only, and no
  // test deletes it. The model is set before the part joins the layer, so the layer never sees a
  // crate without one.
  CEntityAnimated* AddCrate(CKitLayer& into, const char* name, float x, float y, float height = 0.0f,
                            std::uint32_t flags = kLivePart)
  {
    auto* entity = new CEntityAnimated();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(1);
    entity->SetPosition(x, y);
    entity->SetRenderingHeightFloat(height);
    // This replaces the whole flag word, including whatever ResetProperties left in it, so a
    // caller passing its own flags must name every one it wants.
    entity->AssignFlags(flags);
    // The qualified call picks the AddPart that takes a finished part; the kit layer also offers
    // one that makes a plain part from a name and a position.
    EXPECT_TRUE(into.CLayer::AddPart(entity));
    return entity;
  }

  // Runs the action in m_layer, whatever layers the trigger and instigator belong to. These two
  // are what "$Trigger" and "$Instigator" in a "New Location" stand for; left null, the action has
  // to do without them.
  bool Run(CAction& action, CLayerPart* trigger = nullptr, CLayerPart* instigator = nullptr)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }

  // The property is looked up first, so a misspelt name is reported here and not mistaken for an
  // action that ignores its setting. The assertion leaves only this helper: the calling test goes
  // on after such a failure.
  static void Set(CAction& action, const char* property, const char* value)
  {
    ASSERT_NE(action.GetClassInfo()->FindProperty(property), nullptr) << property;
    action.SetPropertyFromText(property, value, nullptr);
  }

  // The parts of the layer with that name, any class.
  static std::vector<CLayerPart*> Named(CKitLayer& in, const char* name)
  {
    CObjectPointerList found;
    in.GetRecord().GetParts().FindByExactName(found, name, 0, 0, 0);
    std::vector<CLayerPart*> parts;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      parts.push_back(found.GetPartAs<CLayerPart>(i));
    }
    return parts;
  }

  // The text form of a creation action whose "Entity" is an animated crate
  // (with a message-spy AI when asked) named so, at (70, 80), inactive when asked.
  static std::string CustomText(const char* name, bool withAI, bool active, const char* className = "CEntityAnimated",
                                const char* more = "")
  {
    // The entity is made through the registry, so one helper serves both CEntityAnimated and the
    // plain CEntityBase. It never joins a layer; it exists only to be turned into text.
    CPersistentObject* object = CClassRegistry::Get().FindClass(className)->Create();
    auto* entity = static_cast<CEntityBase*>(object);
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(1);
    entity->SetPosition(70.0f, 80.0f);
    if (!active) {
      // Only the active bit is taken away; the other flags keep the values ResetProperties gave
      // them.
      entity->AssignFlags(entity->GetFlags() & ~LayerPartActive);
    }
    if (withAI) {
      entity->AddAI(new CMessageSpyAI());
    }
    // The extra text is put in between two properties, so it must consist of whole lines, each
    // with its leading tab and its CR LF. "New Location" is written empty, which makes the action
    // place the entity at the template's own (70, 80).
    const std::string text = "CCreateCustomEntityAction\r\n{\r\n\tNew Location=\r\n" + std::string(more) +
                             "\tEntity=" + ObjectToText(entity) + "}\r\n";
    // No layer has taken the entity, so it is deleted here once its text is made.
    delete entity;
    return text;
  }

  // Gives a position as short text that a failed comparison can print: 100.0 and 120.0 become
  // "100,120". %g keeps six significant digits, so smaller differences do not show.
  static std::string Place(const CLayerPart* part)
  {
    SFloatPair position;
    part->GetPosition(position);
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", position.x, position.y);
    return text;
  }

  // Declared before the layers, so it is destroyed after them; both layers hold a pointer to it.
  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  std::unique_ptr<CKitLayer> m_other;
};

TEST_F(CreationActions, ACloneAppearsWhereItsSourceIsInTheRunningLayer)
{
  CEntityAnimated* source = AddCrate(*m_layer, "Source", 100, 120);
  // Damage and an AI are given to the source after it was made, so the checks below can tell a
  // copy of the live part from a fresh entity of the same model.
  source->SetCurrentDamage(5.0f);
  source->AddAI(new CMessageSpyAI("Ping"));
  CCloneAction clone;
  clone.ResetProperties();
  // The property must not default to "$Trigger", as the default-entity action's does. With it
  // empty, the copy lands on its source at (100, 120).
  EXPECT_STREQ(ObjectToText(&clone).find("New Location=$Trigger") == std::string::npos ? "no" : "yes", "no")
      << "the clone's location is empty by default";
  Set(clone, "Source Name", "Source");
  Set(clone, "New Name", "Copy");
  EXPECT_TRUE(Run(clone));
  const std::vector<CLayerPart*> copies = Named(*m_layer, "Copy");
  ASSERT_EQ(copies.size(), 1u);
  auto* copy = dynamic_cast<CEntityAnimated*>(copies[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(Place(copy), "100,120");
  EXPECT_FLOAT_EQ(copy->GetCurrentDamage(), 5.0f) << "every property is copied";
  ASSERT_EQ(copy->GetAICount(), 1u);
  // The copy needs an AI object of its own; with a shared one, the calls recorded for source and
  // copy could not be told apart.
  EXPECT_NE(copy->GetAI(0), source->GetAI(0));
  // The whole list is compared, so a second "Begin" or any other recorded call would fail the test
  // as well.
  EXPECT_EQ(static_cast<CMessageSpyAI*>(copy->GetAI(0))->calls, (std::vector<std::string>{"Begin"}))
      << "the copy's AIs begin at once";

  // The first copy is still in the layer, so the count stays at one only if the second copy did
  // not take the old name.
  Set(clone, "New Name", "");
  EXPECT_TRUE(Run(clone));
  EXPECT_EQ(Named(*m_layer, "Copy").size(), 1u) << "an empty name leaves the copy unnamed";
}

TEST_F(CreationActions, ACloneOfNoSingleSourceCreatesNothing)
{
  AddCrate(*m_layer, "Twin", 100, 100);
  AddCrate(*m_layer, "Twin", 200, 100);
  CCloneAction clone;
  clone.ResetProperties();
  // The new name is set before the failing runs, so that a copy made by mistake would be found by
  // the check at the end.
  Set(clone, "New Name", "Copy");
  EXPECT_FALSE(Run(clone)) << "no source named";
  Set(clone, "Source Name", "Twin");
  EXPECT_FALSE(Run(clone)) << "two sources";
  Set(clone, "Source Name", "Nobody");
  EXPECT_FALSE(Run(clone));
  EXPECT_TRUE(Named(*m_layer, "Copy").empty());
  EXPECT_FALSE(m_game.debugMessages.empty()) << "reported";
}

TEST_F(CreationActions, ThreeLocationsMakeThreeCopiesEachInItsPartsLayer)
{
  AddCrate(*m_layer, "Source", 100, 100);
  // The source is looked for in the layer of each location.
  AddCrate(*m_other, "Source", 50, 50)->SetCurrentDamage(7.0f);
  // The trigger stands in the running layer and the instigator in the other one, so a single run
  // has to reach into both.
  CEntityAnimated* trigger = AddCrate(*m_layer, "Switch", 300, 100);
  CEntityAnimated* faraway = AddCrate(*m_other, "Faraway", 500, 400);
  CFreeRangePoly* spot = m_layer->AddPart("Spot", 200, 300);
  CCloneAction clone;
  clone.ResetProperties();
  Set(clone, "Source Name", "Source");
  Set(clone, "New Name", "Copy");
  Set(clone, "Set Facing Angle", "1");
  Set(clone, "New Facing Angle", "1.5707964");
  // Three entries give three copies: "$Trigger" at (300, 100) and "Spot" in m_layer, "$Instigator"
  // at (500, 400) in m_other. The last is cloned from the other layer's "Source", recognised by
  // its damage of 7.
  Set(clone, "New Location", "$Trigger,Spot,$Instigator");
  EXPECT_TRUE(Run(clone, trigger, faraway));
  const std::vector<CLayerPart*> here = Named(*m_layer, "Copy");
  const std::vector<CLayerPart*> there = Named(*m_other, "Copy");
  ASSERT_EQ(here.size(), 2u);
  ASSERT_EQ(there.size(), 1u);
  // Both lists are sorted, so the test does not depend on the order in which the copies joined the
  // layer. The spot's place is read from the part itself.
  std::vector<std::string> places = {Place(here[0]), Place(here[1])};
  std::vector<std::string> expected = {"300,100", Place(spot)};
  std::sort(places.begin(), places.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(places, expected);
  EXPECT_EQ(Place(there[0]), "500,400");
  EXPECT_FLOAT_EQ(static_cast<CEntityAnimated*>(there[0])->GetCurrentDamage(), 7.0f);
  for (CLayerPart* copy : {here[0], here[1], there[0]}) {
    // A quarter turn in radians. The tolerance allows for the angle's way through text and float
    // arithmetic.
    EXPECT_NEAR(copy->GetFacing(), 1.5707964f, 1e-4f) << "turned as asked";
  }
}

TEST_F(CreationActions, ADefaultEntityAppearsAtTheTriggerWithItsHeightWhenAsked)
{
  // The height of 12 separates the two cases below: the box stays at 0 while "Copy Height" is off
  // and gets 12 once it is on.
  CEntityAnimated* trigger = AddCrate(*m_layer, "Switch", 150, 160, 12.0f);
  CFreeRangePoly* spot = m_layer->AddPart("Spot", 200, 300);
  CEntityAnimated* hero = AddCrate(*m_layer, "Hero", 10, 10);
  CCreateDefaultEntityAction create;
  create.ResetProperties();
  EXPECT_NE(ObjectToText(&create).find("New Location=$Trigger"), std::string::npos);
  Set(create, "Model to Create", "Crate");
  Set(create, "New Name", "Box");
  EXPECT_TRUE(Run(create, trigger, hero));
  std::vector<CLayerPart*> boxes = Named(*m_layer, "Box");
  ASSERT_EQ(boxes.size(), 1u);
  auto* box = dynamic_cast<CEntityBase*>(boxes[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Place(box), "150,160");
  EXPECT_FLOAT_EQ(box->GetHeight(), 0.0f) << "no height copied";
  EXPECT_EQ(box->GetModelIndex(), 1);
  // The creator is the instigator, not the trigger the box appears at.
  EXPECT_EQ(box->GetCreatedBy(), hero);
  EXPECT_NE(box->GetFlags() & LayerPartActive, 0u);
  box->Die();

  Set(create, "Copy Height", "1");
  Set(create, "New Name", "Lifted");
  EXPECT_TRUE(Run(create, trigger, hero));
  boxes = Named(*m_layer, "Lifted");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FLOAT_EQ(boxes[0]->GetHeight(), 12.0f);

  // "Copy Height" is still on from the step before, so the 0 expected here comes from the named
  // part and not from the option.
  Set(create, "New Location", "Spot");
  Set(create, "New Name", "Flat");
  EXPECT_TRUE(Run(create, trigger, hero));
  boxes = Named(*m_layer, "Flat");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FLOAT_EQ(boxes[0]->GetHeight(), 0.0f) << "a plain part has no height";
  EXPECT_EQ(Place(boxes[0]), Place(spot));

  // A location that names no part makes the run fail; the action does not fall back on the
  // trigger, though one is given.
  Set(create, "New Location", "Nobody");
  Set(create, "New Name", "Never");
  EXPECT_FALSE(Run(create, trigger, hero));
  EXPECT_TRUE(Named(*m_layer, "Never").empty());
}

TEST_F(CreationActions, ACustomEntityFromAnInactiveTemplateBecomesActiveWithHitPoints)
{
  CEntityAnimated* hero = AddCrate(*m_layer, "Hero", 10, 10);
  CCreateCustomEntityAction create;
  create.ResetProperties();
  Set(create, "New Location", "");
  // This run comes before any entity is read in. It must leave no debug message either, because
  // the list is expected to be empty after the next step.
  EXPECT_FALSE(Run(create)) << "no entity to copy";
  ObjectFromText(&create, CustomText("Made", true, false, "CEntityAnimated", "\tWarp In=1\r\n"));
  EXPECT_TRUE(m_game.debugMessages.empty()) << "\"Warp In\" is taken quietly";
  // The old property is accepted on reading but dropped on writing, so a text saved again no
  // longer holds it.
  EXPECT_EQ(ObjectToText(&create).find("Warp In"), std::string::npos) << "and not written again";
  EXPECT_TRUE(Run(create, nullptr, hero));
  const std::vector<CLayerPart*> made = Named(*m_layer, "Made");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(Place(made[0]), "70,80") << "where the template stands";
  EXPECT_NE(made[0]->GetFlags() & LayerPartActive, 0u);
  // The template was inactive, yet the entity made from it is active and can be hurt; its model
  // has 40 hit points.
  EXPECT_NE(made[0]->GetFlags() & LayerPartHasHitPoints, 0u);
  EXPECT_EQ(made[0]->GetCreatedBy(), hero);
  ASSERT_EQ(made[0]->GetAICount(), 1u);
  EXPECT_EQ(static_cast<CMessageSpyAI*>(made[0]->GetAI(0))->calls, (std::vector<std::string>{"Begin"}))
      << "setting Active began the AIs once";
}

TEST_F(CreationActions, AWarpBehaviourRunsFirstOnAnimatedPartsAndIsIgnoredOnOthers)
{
  CFreeRangePoly* trigger = m_layer->AddPart("Switch", 100, 100);
  CCreateCustomEntityAction create;
  create.ResetProperties();
  // The property sits one tab deep, as a member of the action. The braces are empty because the
  // behaviour declares no properties.
  const char* warp = "\tWarp Behavior=CCreationTestWarpBehavior\r\n\t{\r\n\t}\r\n";
  ObjectFromText(&create, CustomText("Warped", true, true, "CEntityAnimated", warp));
  EXPECT_TRUE(Run(create, trigger));
  std::vector<CLayerPart*> made = Named(*m_layer, "Warped");
  ASSERT_EQ(made.size(), 1u);
  auto* warped = dynamic_cast<CEntityAnimated*>(made[0]);
  ASSERT_NE(warped, nullptr);
  EXPECT_FLOAT_EQ(warped->GetPlayRatio(), 0.0f);
  ASSERT_GE(warped->GetAICount(), 1u);
  // The task takes slot 0 and keeps the AI it displaced as its original, which is where the spy is
  // found.
  auto* task = dynamic_cast<CTemporaryTaskAI*>(warped->GetAI(0));
  ASSERT_NE(task, nullptr) << "the warp stands in front of the part's own AI";
  EXPECT_NE(dynamic_cast<CMessageSpyAI*>(task->GetOriginalAI()), nullptr);

  // The same action object is read again with a CEntityBase and no AI of its own, so a count of 0
  // proves that no warp task was added. The run still succeeds: the behaviour is ignored, not
  // refused.
  ObjectFromText(&create, CustomText("Plain", false, true, "CEntityBase", warp));
  EXPECT_TRUE(Run(create, trigger));
  made = Named(*m_layer, "Plain");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetAICount(), 0u) << "no warp on an entity that does not animate";
  EXPECT_NE(made[0]->GetFlags() & LayerPartActive, 0u);
}

TEST_F(CreationActions, ARandomLocationDeltaSpreadsCopiesWithinItsEllipse)
{
  CEntityAnimated* trigger = AddCrate(*m_layer, "Switch", 400, 300);
  CCreateDefaultEntityAction create;
  create.ResetProperties();
  Set(create, "Model to Create", "Crate");
  Set(create, "New Name", "Spread");
  Set(create, "Random Location Delta", "40");
  EXPECT_TRUE(Run(create, trigger));
  // Taken while only one "Spread" exists, so index 0 is surely the entity of the first draw.
  const std::string first = Place(Named(*m_layer, "Spread")[0]);
  for (int i = 1; i < 30; ++i) {
    EXPECT_TRUE(Run(create, trigger));
  }
  const std::vector<CLayerPart*> made = Named(*m_layer, "Spread");
  ASSERT_EQ(made.size(), 30u);
  int moved = 0;
  for (CLayerPart* part : made) {
    const float dx = part->GetX() - 400.0f;
    // Dividing by the vertical factor undoes the flattening of the map, which turns the ellipse
    // back into a circle of radius 40. An entity at dx 24 and a corrected dy of 32 lies at exactly
    // 40, within the 40.5 that leaves room for rounding.
    const float dy = (part->GetY() - 300.0f) / CLayerPart::kInverseVerticalFactor;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 40.5f);
    moved += (dx != 0.0f || dy != 0.0f) ? 1 : 0;
  }
  // Up to four of the thirty may land exactly on the trigger without failing the test.
  EXPECT_GT(moved, 25);
  // Puts the generators back where SetUp left them. Anything new that draws from them between
  // SetUp and the first run would shift that run's spot and break the comparison.
  Kit::SeedSharedGenerators();
  Set(create, "New Name", "Again");
  EXPECT_TRUE(Run(create, trigger));
  EXPECT_EQ(Place(Named(*m_layer, "Again")[0]), first) << "the same draws give the same spot";
}
} // namespace
