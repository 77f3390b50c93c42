// The adaptive shield: levels per damage type, absorption from level 1 on,
// levels shared with the shields of the same categories, unavoidable damage,
// the shimmer attached to the entity and turned towards contacts.

#include "ai/combat/ShieldAI.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include "entities/EntityAnimated.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/ModelRenderEffect.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Hits guards that carry a shield AI and reads back both the hit points lost and the shield's
// level for that damage type. The fixture writes the guard model and an unavoidable damage type,
// makes sure the other types exist, and builds a layer in which shields can find one another.
// AddGuard makes a guard with a shield read from text, and Hit deals 10 damage and returns what
// came through. A repeated type raises the level by 0.33, a change of type by 0.2, and from level
// 1 on the damage is absorbed, provided the shield has its shimmer.
class ShieldAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Guard", {{"Idle", 1}}, "-3, -3, 3, -3, 3, 3, -3, 3", "1000"));
    // Written before the type is looked up below: there is no AddName for it, so the name and its
    // unavoidable flag have to come from this file.
    WriteFile("Damage Types/Unavoidable.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    m_laser = GetDamageTypeList()->Find("Laser");
    // The damage type list is shared, so a name may already be there from an earlier test; it is
    // added only when missing.
    if (m_laser < 0) {
      m_laser = GetDamageTypeList()->AddName("Laser");
    }
    m_fire = GetDamageTypeList()->Find("Fire");
    if (m_fire < 0) {
      m_fire = GetDamageTypeList()->AddName("Fire");
    }
    m_unavoidable = GetDamageTypeList()->Find("Unavoidable");
    m_enemy = 1u << GetCategoryList().AddName("Enemy");
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // Guards and shields are destroyed with the layer while the model table still has its entry.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A guard of 1000 hit points with a shield read from the text.
  CEntityAnimated* AddGuard(const char* name, float x, std::uint32_t categories, const std::string& shieldText = "",
                            CShieldAI** shield = nullptr)
  {
    auto* guard = new CEntityAnimated();
    guard->ResetProperties();
    guard->SetName(name);
    guard->SetModel(1);
    guard->SetPosition(x, 100.0f);
    guard->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints | categories);
    auto* ai = new CShieldAI();
    // The given lines are put between the braces of the class. An empty text leaves the shield at
    // its defaults, which include a shimmer and no categories to adapt.
    ObjectFromText(ai, "CShieldAI\r\n{\r\n" + shieldText + "}\r\n");
    guard->AddAI(ai);
    // AddPart of the base class takes a finished part; the layer owns it from here, and the part
    // owns the shield.
    EXPECT_TRUE(m_layer->CLayer::AddPart(guard));
    if (shield != nullptr) {
      *shield = ai;
    }
    return guard;
  }

  // Returns 10 for a hit that passes in full and 0 for one that is absorbed.
  float Hit(CEntityAnimated* guard, int type)
  {
    const float before = guard->GetHitPoints();
    guard->TakeDamage(10.0f, type, nullptr);
    return before - guard->GetHitPoints();
  }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  int m_laser = 0;
  int m_fire = 0;
  int m_unavoidable = 0;
  std::uint32_t m_enemy = 0;
};

TEST_F(ShieldAITest, RepeatedHitsOfOneTypeAdaptAndTheFifthIsAbsorbed)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  // The first hit is a change of type and gives 0.2; the next three repeat it: 0.2 + 0.33 = 0.53,
  // then 0.86, then 1.19.
  const float expected[] = {0.2f, 0.53f, 0.86f, 1.19f};
  for (float level : expected) {
    // The level before the hit decides. The fourth hit meets 0.86 and passes, and only then does
    // the level rise to 1.19.
    EXPECT_FLOAT_EQ(Hit(guard, m_laser), 10.0f) << "passes in full";
    EXPECT_NEAR(shield->GetAdaptationLevel(m_laser), level, 1e-5f);
  }
  // An update with no time attaches the shimmer without moving its animation, so the frame checked
  // below is the result of the hit.
  shield->Update(guard, 0.0f);
  EXPECT_EQ(shield->GetWhoAttached(), guard);
  EXPECT_FLOAT_EQ(Hit(guard, m_laser), 0.0f) << "absorbed";
  EXPECT_NEAR(shield->GetAdaptationLevel(m_laser), 1.19f, 1e-5f) << "the level stays";
  EXPECT_FLOAT_EQ(shield->GetRenderEffect()->GetCurFrame(), 0.0f) << "the shimmer plays from its start";
  // Levels are stored by type index, so the list grows just far enough to hold this type.
  EXPECT_EQ(shield->GetAdaptationLevelCount(), static_cast<std::uint32_t>(m_laser + 1));
}

TEST_F(ShieldAITest, AlternatingTypesEachNeedFiveHitsOfTheirOwn)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  // With the types taking turns no hit repeats the last one, so each adds 0.2 and five of them
  // give 5 * 0.2 = 1.
  for (int round = 0; round < 5; ++round) {
    EXPECT_FLOAT_EQ(Hit(guard, m_laser), 10.0f) << round;
    EXPECT_FLOAT_EQ(Hit(guard, m_fire), 10.0f) << round;
  }
  EXPECT_NEAR(shield->GetAdaptationLevel(m_laser), 1.0f, 1e-5f);
  // The fifth hit met a level of 0.8 and passed; this one meets 1.
  EXPECT_FLOAT_EQ(Hit(guard, m_laser), 0.0f) << "the sixth laser hit";
  EXPECT_FLOAT_EQ(Hit(guard, m_fire), 0.0f) << "the sixth fire hit";
}

TEST_F(ShieldAITest, LevelsAreSharedWithTheShieldsOfTheSameCategories)
{
  CShieldAI* first = nullptr;
  CShieldAI* second = nullptr;
  CShieldAI* stranger = nullptr;
  const std::string adapt = "\tWho To Adapt=Enemy\r\n";
  CEntityAnimated* guard = AddGuard("First", 100, m_enemy, adapt, &first);
  AddGuard("Second", 300, m_enemy, adapt, &second);
  // This shield names the same category to adapt, but its guard is not in it. What counts is the
  // category of the receiving guard.
  AddGuard("Stranger", 500, 0, adapt, &stranger);
  Hit(guard, m_laser);
  Hit(guard, m_laser);
  // The second guard was never hit. Its shield follows the first from 0.2 to 0.53.
  EXPECT_NEAR(second->GetAdaptationLevel(m_laser), 0.53f, 1e-5f);
  EXPECT_FLOAT_EQ(stranger->GetAdaptationLevel(m_laser), 0.0f) << "not of the category";
}

TEST_F(ShieldAITest, AnEmptyCategorySetSharesWithEveryShield)
{
  CShieldAI* other = nullptr;
  // No category is named in the shield's text, so the other guard is reached although it has no
  // category at all.
  CEntityAnimated* guard = AddGuard("First", 100, m_enemy);
  AddGuard("Other", 300, 0, "", &other);
  Hit(guard, m_fire);
  EXPECT_NEAR(other->GetAdaptationLevel(m_fire), 0.2f, 1e-5f);
}

TEST_F(ShieldAITest, UnavoidableDamageAndShieldsWithoutShimmerPass)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  // Six hits are more than any other type would need to be absorbed, so a level that rose unseen
  // would show up here.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(Hit(guard, m_unavoidable), 10.0f);
  }
  EXPECT_FLOAT_EQ(shield->GetAdaptationLevel(m_unavoidable), 0.0f) << "never raised";

  CShieldAI* bare = nullptr;
  // The empty value takes the default shimmer away.
  CEntityAnimated* plain = AddGuard("Plain", 300, 0, "\tRender Effect=\r\n", &bare);
  ASSERT_EQ(bare->GetRenderEffect(), nullptr);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(Hit(plain, m_laser), 10.0f);
  }
  // Without a shimmer the hits are still entered in the list, but nothing is absorbed.
  EXPECT_EQ(bare->GetAdaptationLevelCount(), static_cast<std::uint32_t>(m_laser + 1)) << "the list still grows";
}

TEST_F(ShieldAITest, ATypeBeyondTheListStandsForTheFirstEntry)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  // The count plus 1000 is far outside the list. Used as an index it would make the level list
  // grow by that much.
  const int beyond = GetDamageTypeList()->GetCount() + 1000;
  EXPECT_FLOAT_EQ(Hit(guard, beyond), 10.0f);
  EXPECT_EQ(shield->GetAdaptationLevelCount(), 1u) << "the list never outgrows the damage types";
  // A new shield takes entry 0 as its last type, so this first hit counts as a repeat and adds
  // 0.33 instead of 0.2.
  EXPECT_NEAR(shield->GetAdaptationLevel(0), 0.33f, 1e-5f) << "entry 0 was also the last type";
}

TEST_F(ShieldAITest, TheShimmerTurnsTowardsContactsAndLeavesWithTheShield)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  SFloatPair centre;
  guard->GetCenter(centre);
  // A contact 5 units to the right of the centre gives angle 0, the direction from which the
  // shimmer's angle is measured.
  shield->OnCollide(guard, nullptr, SFloatPair{centre.x + 5.0f, centre.y}, SFloatPair{}, 0.0f);
  EXPECT_NEAR(shield->GetRenderEffect()->GetAngle(), 0.0f, 1e-3f);
  EXPECT_EQ(shield->GetWhoAttached(), guard) << "a contact attaches the shimmer";
  EXPECT_EQ(guard->FindFirstRenderEffect(CModelRenderEffect::GetStaticClassInfo()), shield->GetRenderEffect());
  shield->OnCollide(guard, nullptr, SFloatPair{centre.x, centre.y + 5.0f}, SFloatPair{}, 1.0f);
  // Y grows downwards, so a contact below the centre gives a quarter turn, pi / 2.
  EXPECT_NEAR(shield->GetRenderEffect()->GetAngle(), 1.5707964f, 1e-2f);
  shield->OnCollide(guard, nullptr, SFloatPair{centre.x, centre.y - 5.0f}, SFloatPair{}, 0.0f);
  // Straight up would be -pi / 2; with a full turn added it becomes 3 * pi / 2 = 4.712389.
  EXPECT_NEAR(shield->GetRenderEffect()->GetAngle(), 4.712389f, 1e-2f) << "kept within one turn";
  shield->Update(guard, 0.1f);
  // Three contacts and an update have each had reason to attach the shimmer, and it still takes a
  // single slot.
  EXPECT_EQ(guard->GetRenderEffectSlotCount(), 1u) << "attached once";

  // The shield must take its shimmer off the guard when it is deleted, or the guard would keep a
  // pointer to a deleted effect.
  guard->RemoveAndDeleteAI(shield);
  EXPECT_EQ(guard->FindFirstRenderEffect(CModelRenderEffect::GetStaticClassInfo()), nullptr);
}

TEST_F(ShieldAITest, TheLevelsSurviveTheTextForm)
{
  CShieldAI* shield = nullptr;
  CEntityAnimated* guard = AddGuard("Guard", 100, 0, "", &shield);
  Hit(guard, m_laser);
  Hit(guard, m_laser);
  CShieldAI copy;
  ObjectFromText(&copy, ObjectToText(shield));
  // Two hits of one type stand at 0.2 + 0.33 = 0.53, and the copy must carry that without ever
  // having been attached to a guard.
  EXPECT_NEAR(copy.GetAdaptationLevel(m_laser), 0.53f, 1e-5f);
  // Saving has not changed the original: at 0.53 it still lets the third hit through.
  EXPECT_FLOAT_EQ(Hit(guard, m_laser), 10.0f);
}
} // namespace
