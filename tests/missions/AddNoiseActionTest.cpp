// The fixed-radius noise action: what it adds to the game's noise manager and
// how it draws its radius.

#include "ai/noise/AddNoiseAction.h"
#include "ai/noise/AddAttributeNoiseAction.h"
#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "core/Property.h"
#include "entities/EntityAnimated.h"
#include "entities/TeamMemberState.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "rules/AttributeDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Supplies the save data whose noise manager the action writes to. The fixture reads the same
// object through Noises(), so a test sees exactly what the action added.
class CNoiseKeepingGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

// Records both ends of each antialiased line and still draws it through the base class. The colour
// is overwritten by each call, so after a drawing it is that of the last line only.
class CLineKeepingFrame : public CFrame
{
public:
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    xs.insert(xs.end(), {x1, x2});
    ys.insert(ys.end(), {y1, y2});
    colour = *color;
    CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  std::vector<float> xs;
  std::vector<float> ys;
  CColor colour;
};

// Holds a game, a layer bound to it and an action with its default properties. The game is
// declared before the layer and is therefore destroyed after it, so the layer's context pointer
// stays valid for the layer's whole life.
class AddNoiseActionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    m_action.ResetProperties();
    m_layer.SetGameContext(&m_game);
  }

  CNoiseManager& Noises() { return m_game.saveData.GetNoiseManager(); }

  CNoiseKeepingGame m_game;
  CKitLayer m_layer;
  CAddNoiseAction m_action;
};

TEST_F(AddNoiseActionTest, TheTriggerPartMakesANoiseOfTheRadiusAndAge)
{
  // The defaults that ResetProperties set in SetUp, checked before the test replaces them.
  EXPECT_EQ(m_action.GetRadius(), 100.0f);
  EXPECT_EQ(m_action.GetAge(), 1.0f);
  CFreeRangePoly* maker = m_layer.AddPart("Maker", 40.0f, 60.0f);
  m_action.SetRadius(75.0f);
  m_action.SetAge(2.5f);
  EXPECT_TRUE(CAction::RunForObject(&m_action, &m_layer, maker, nullptr, nullptr, nullptr));
  ASSERT_EQ(Noises().GetCount(), 1u);
  const CNoise* noise = Noises().GetFirst();
  EXPECT_EQ(noise->GetSoundPart(), maker);
  EXPECT_EQ(noise->GetRadius(), 75.0f);
  // A new noise starts with its full time left: time and maximum both equal the action's age.
  EXPECT_EQ(noise->GetTime(), 2.5f);
  EXPECT_EQ(noise->GetMaxTime(), 2.5f);
  // Compared with the part's own centre instead of 40 and 60, so the test does not depend on which
  // point of the part AddPart places there.
  SFloatPair centre;
  maker->GetCenter(centre);
  EXPECT_EQ(noise->GetSoundPosX(), centre.x);
  EXPECT_EQ(noise->GetSoundPosY(), centre.y);
}

TEST_F(AddNoiseActionTest, WithoutATriggerPartTheNoiseHasNoSourceAndTheActionSucceeds)
{
  EXPECT_TRUE(CAction::RunForObject(&m_action, &m_layer, nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(Noises().GetCount(), 1u);
  EXPECT_EQ(Noises().GetFirst()->GetSoundPart(), nullptr);
}

TEST_F(AddNoiseActionTest, TheRadiusIsDrawnAsAFlatLightGreenEllipseAroundTheOwner)
{
  CFreeRangePoly* owner = m_layer.AddPart("Owner", 32.0f, 32.0f);
  SFloatPair centre;
  owner->GetCenter(centre);
  m_action.SetRadius(20.0f);
  CLineKeepingFrame frame;
  frame.Create(64, 64, 16);
  m_action.DrawDebug(owner, &frame);
  ASSERT_FALSE(frame.xs.empty());
  // The extremes of all recorded line ends give the bounding box of the drawn outline.
  const auto [minX, maxX] = std::minmax_element(frame.xs.begin(), frame.xs.end());
  const auto [minY, maxY] = std::minmax_element(frame.ys.begin(), frame.ys.end());
  // Across, the outline must reach the full radius on both sides, so a line end has to fall on
  // each tip of the ellipse.
  EXPECT_NEAR(*maxX - centre.x, 20.0f, 0.01f);
  EXPECT_NEAR(centre.x - *minX, 20.0f, 0.01f);
  // Vertically the radius is flattened: 20 * 0.712766 is about 14.26. The line ends need not hit
  // the very top or bottom, so the lower limit is 90 percent of that, about 12.83, while the upper
  // limit allows only rounding.
  EXPECT_LE(*maxY - centre.y, 20.0f * 0.712766f + 0.01f);
  EXPECT_GE(*maxY - centre.y, 20.0f * 0.712766f * 0.9f);
  EXPECT_LE(centre.y - *minY, 20.0f * 0.712766f + 0.01f);
  EXPECT_EQ(frame.colour.GetRed(), 128);
  EXPECT_EQ(frame.colour.GetGreen(), 255);
  EXPECT_EQ(frame.colour.GetBlue(), 128);
  // Nothing to draw around without an owner.
  CLineKeepingFrame empty;
  empty.Create(8, 8, 16);
  // A null owner must be accepted and must leave the frame without a single line.
  m_action.DrawDebug(nullptr, &empty);
  EXPECT_TRUE(empty.xs.empty());
}
} // namespace

namespace
{
// The registered form saved games and maps depend on: base, own properties
// in order and the version inside the schema signature.
TEST(NoiseClasses, EveryClassIsRegisteredAsTheFilesExpect)
{
  // Lists only the properties a class adds itself; inherited ones are counted from the registered
  // base. A null base means the case names none to compare.
  struct SClassCase {
    const char* name;
    const char* base;
    std::vector<const char*> properties;
  };
  const SClassCase cases[] = {
      {"CNoise", nullptr, {"Sound Part", "Sound Pos X", "Sound Pos Y", "Radius", "Time", "Max Time", "Last Height"}},
      {"CNoiseManager", nullptr, {}},
      {"CAddNoiseAction", "CAction", {"Radius", "Age"}},
      {"CAddAttributeNoiseAction", "CAddNoiseAction", {"Attribute"}},
  };
  for (const SClassCase& expected : cases) {
    SCOPED_TRACE(expected.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
    // An ASSERT ends the whole test, so later classes in the table go unchecked after a failure
    // here; the trace above names the class concerned.
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsAbstract());
    const CClassInfo* base = info->GetBase();
    if (expected.base != nullptr) {
      ASSERT_NE(base, nullptr);
      EXPECT_STREQ(base->GetClassName(), expected.base);
    }
    // Property indices run through the base's properties first, so a class's own ones start at
    // this offset.
    const std::uint32_t inherited = base != nullptr ? base->GetPropertyCount() : 0u;
    ASSERT_EQ(info->GetPropertyCount(), inherited + expected.properties.size());
    for (std::size_t i = 0; i < expected.properties.size(); ++i) {
      EXPECT_STREQ(info->GetProperty(inherited + static_cast<std::uint32_t>(i))->GetName(), expected.properties[i]);
    }
    const double baseVersion = base != nullptr ? static_cast<double>(base->GetVersion()) : 0.0;
    // Each class's version builds on its base's, so a change in a base shows in all classes below
    // it. CNoise has seven properties and no base: 1 + 47 * 7 = 330. CNoiseManager has neither,
    // which leaves 1.
    const double signature = 1.0 + 47.0 * static_cast<double>(expected.properties.size()) + 51.0 * baseVersion;
    EXPECT_FLOAT_EQ(info->GetVersion(), static_cast<float>(signature));
  }
}
} // namespace

namespace
{
// A squad member whose attribute factor the test sets; without one it has no
// live team-member data.
class CFactorMember : public CEntityAnimated, public CTeamMemberState
{
public:
  int GetMoveState() const override { return 1; }
  void SetMoveState(int) override {}
  int GetTeamMemberIndex() const override { return 0; }
  void SetGroupName(const char*) override {}
  const char* GetGroupName() const override { return nullptr; }
  bool GetAttributeFactor(int attribute, float base, bool inverted, float& out) const override
  {
    // Noted before the early return, so a test can check the question even when the member gives
    // no factor. The method is const, hence the mutable field.
    asked = {attribute, base, inverted};
    // Any negative factor stands for missing data and leaves out untouched; 0 would still be a
    // valid factor.
    if (factor < 0.0f) {
      return false;
    }
    out = factor;
    return true;
  }
  float factor = -1.0f;
  struct SAsked {
    int attribute = -2;
    float base = 0.0f;
    bool inverted = false;
  };
  mutable SAsked asked;
};

// Adds the attribute action beside the plain one, with a radius of 80 that makes scaled results
// easy to tell from the full noise.
class AddAttributeNoiseActionTest : public AddNoiseActionTest
{
protected:
  void SetUp() override
  {
    AddNoiseActionTest::SetUp();
    m_attribute.ResetProperties();
    m_attribute.SetRadius(80.0f);
  }
  template <class T> T* AddEntity(float x, float y)
  {
    auto* entity = new T;
    entity->ResetProperties();
    // Set after the reset, so that the reset cannot overwrite the position.
    entity->SetPosition(x, y);
    // The qualified name selects the base class's overload for a ready-made part, not the kit
    // layer's one that takes a name and a position.
    EXPECT_TRUE(m_layer.CLayer::AddPart(entity));
    return entity;
  }
  // Reads the head of the manager's list. The second run in the member test relies on the newest
  // noise standing there.
  float LastRadius() { return Noises().GetFirst()->GetRadius(); }

  CAddAttributeNoiseAction m_attribute;
};

TEST_F(AddAttributeNoiseActionTest, OnlyAnimatedEntitiesMakeTheNoise)
{
  EXPECT_EQ(m_attribute.GetAttribute(), GetAttributeList()->Find("Stealth"));
  CFreeRangePoly* post = m_layer.AddPart("Post", 10.0f, 10.0f);
  // Unlike the plain action, which succeeds without a trigger part, this one fails for a null part
  // and for one that is not an animated entity, and adds nothing.
  EXPECT_FALSE(CAction::RunForObject(&m_attribute, &m_layer, post, nullptr, nullptr, nullptr));
  EXPECT_FALSE(CAction::RunForObject(&m_attribute, &m_layer, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(Noises().GetCount(), 0u);
  // An animated entity that is no squad member makes the full noise.
  auto* crate = AddEntity<CEntityAnimated>(50.0f, 50.0f);
  EXPECT_TRUE(CAction::RunForObject(&m_attribute, &m_layer, crate, nullptr, nullptr, nullptr));
  ASSERT_EQ(Noises().GetCount(), 1u);
  EXPECT_EQ(LastRadius(), 80.0f);
  EXPECT_EQ(Noises().GetFirst()->GetTime(), 1.0f);
}

TEST_F(AddAttributeNoiseActionTest, AMembersAttributeShrinksTheNoise)
{
  auto* member = AddEntity<CFactorMember>(50.0f, 50.0f);
  // Without live team-member data: the full noise.
  EXPECT_TRUE(CAction::RunForObject(&m_attribute, &m_layer, member, nullptr, nullptr, nullptr));
  EXPECT_EQ(LastRadius(), 80.0f);
  // The member was asked although it had no answer: the action's attribute, a base of 0.5 and the
  // inverted sense.
  EXPECT_EQ(member->asked.attribute, m_attribute.GetAttribute());
  EXPECT_EQ(member->asked.base, 0.5f);
  EXPECT_TRUE(member->asked.inverted);
  // At the attribute's maximum the factor is one half.
  member->factor = 0.5f;
  // 80 * 0.5 = 40. The radius is checked on its own first, then through a complete run of the
  // action.
  EXPECT_EQ(m_attribute.GetNoiseRadius(member), 40.0f);
  EXPECT_TRUE(CAction::RunForObject(&m_attribute, &m_layer, member, nullptr, nullptr, nullptr));
  EXPECT_EQ(LastRadius(), 40.0f);
}
} // namespace
