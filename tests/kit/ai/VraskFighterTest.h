#pragma once
// The faction AI's fighters for the tests of its re-check and reactions:
// movable entities of a 6 x 6 model of 1000 hit points (sequences "Idle" and
// "Dead") on a 640 x 480 layer; the enemy stands at (200, 200) facing east
// with a begun faction AI targeting category 0x1, held in a state that
// neither looks out nor reacts by itself. Dead bodies carry category 0x4.

#include "ai/faction/VraskAI.h"
#include "entities/EntityMovable.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include <gtest/gtest.h>

namespace VraskFighters
{
constexpr std::uint32_t kFriend = 0x1;
constexpr std::uint32_t kEnemy = 0x2;
constexpr std::uint32_t kDeadBodies = 0x4;

class CBodiesGame : public CKitGame
{
public:
  std::uint32_t GetDeadBodiesCategoryMask() const override { return kDeadBodies; }
};

// A movable fighter of the model on the layer, of the categories given.
inline CEntityMovable* AddFighter(CLayer& layer, const char* name, float x, float y, std::uint32_t categories)
{
  return Kit::PlaceFighter(layer, new CEntityMovable(), name, x, y, categories);
}

class CVraskFighterTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    Kit::SeedSharedGenerators();
    m_layer.SetGameContext(&m_game);
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    m_owner = AddFighter("Enemy", 200.0f, 200.0f, kEnemy);
    m_ai = NewAI(m_owner);
    m_ai->SetCurrentState(CVraskAI::EventTargetAcquired);
  }

  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  CEntityMovable* AddFighter(const char* name, float x, float y, std::uint32_t categories)
  {
    return VraskFighters::AddFighter(m_layer, name, x, y, categories);
  }

  static CVraskAI* NewAI(CEntityMovable* owner)
  {
    auto* ai = new CVraskAI();
    ai->ResetProperties();
    ai->SetValidTargets(kFriend);
    owner->AddAI(ai);
    ai->Begin(owner);
    return ai;
  }

  CBodiesGame m_game;
  CKitLayer m_layer{640, 480};
  CEntityMovable* m_owner = nullptr;
  CVraskAI* m_ai = nullptr;
};
} // namespace VraskFighters
