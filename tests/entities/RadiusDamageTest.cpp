// Radius damage: full at the centre, falling linearly to nothing at the
// radius, vertical distances counted 1.4029851 times, only Active parts,
// never the excluded one, and with the line-of-sight flag only parts that no
// wall hides (characters of either side hide nothing).

#include "kit/entities/EntityTestSupport.h"

#include "core/FastMath.h"
#include "entities/RadiusDamage.h"
#include "kernel/CategoryList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace EntityTest;

constexpr float kAmount = 40.0f;
constexpr float kVertical = 1.4029851f;

// The damage a target at (dx, dy) from the centre takes, with the table
// square root the damage uses.
float Expected(float dx, float dy, float radius)
{
  const float scaledY = dy * kVertical;
  return kAmount - FastSqrt(dx * dx + scaledY * scaledY) * (kAmount / radius);
}

class RadiusDamage : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    // "Enemy" is bit 0, "Player" bit 1.
    GetCategoryList().Clear();
    GetCategoryList().AddName("Enemy");
    GetCategoryList().AddName("Player");
  }

  // A crate whose centre lies at (dx, dy) from the blast's centre.
  CEntityAnimated* CrateAt(float dx, float dy, const char* name = "crate")
  {
    CEntityAnimated* crate = NewEntity(name, kCrate, 0.0f, 0.0f);
    SFloatPair offset{};
    crate->GetCenter(offset);
    crate->SetPosition(kCentre.x + dx - offset.x, kCentre.y + dy - offset.y);
    EXPECT_TRUE(m_layer.AddPart(crate));
    return crate;
  }

  void Blast(float radius, CLayerPart* excluded = nullptr, bool lineOfSight = false, float amount = kAmount)
  {
    ApplyRadiusDamage(&m_layer, kCentre, excluded, radius, amount, CEntityDestructable::GetUnavoidableDamageType(),
                      nullptr, lineOfSight, nullptr);
  }

  static constexpr SFloatPair kCentre{320.0f, 240.0f};
  CLoggingGame m_game;
  CLoggingLayer m_layer;
};

TEST_F(RadiusDamage, FallsLinearlyWithVerticalDistancesCountedMore)
{
  const struct {
    const char* label;
    float dx, dy, radius;
  } cases[] = {
      {"at the centre: the full amount", 0.0f, 0.0f, 80.0f},
      {"at half the radius: half", 40.0f, 0.0f, 80.0f},
      {"at the radius: nothing", 80.0f, 0.0f, 80.0f},
      {"60 to the side of 80: a quarter", 60.0f, 0.0f, 80.0f},
      {"60 above at 80: 84.18 away, nothing", 0.0f, -60.0f, 80.0f},
      {"60 below at 80: nothing", 0.0f, 60.0f, 80.0f},
      {"30 above at 80", 0.0f, -30.0f, 80.0f},
      {"beyond the radius: nothing", 90.0f, 0.0f, 80.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CEntityAnimated* crate = CrateAt(c.dx, c.dy);
    Blast(c.radius);
    const float expected = std::max(0.0f, Expected(c.dx, c.dy, c.radius));
    const float distance = std::hypot(c.dx, c.dy * kVertical);
    EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), distance > c.radius ? 0.0f : expected);
    m_layer.RemovePart(crate);
    delete crate;
  }
  EXPECT_NEAR(Expected(40.0f, 0.0f, 80.0f), 20.0f, 0.25f) << "the table root is close to the exact one";
  EXPECT_NEAR(Expected(60.0f, 0.0f, 80.0f), 10.0f, 0.25f);
}

TEST_F(RadiusDamage, TheExcludedAndInactivePartsTakeNothing)
{
  CEntityAnimated* excluded = CrateAt(0.0f, 0.0f, "excluded");
  CEntityAnimated* inactive = CrateAt(10.0f, 0.0f, "inactive");
  inactive->ClearFlags(LayerPartActive);
  CEntityAnimated* hit = CrateAt(-10.0f, 0.0f, "hit");
  Blast(80.0f, excluded);
  EXPECT_EQ(excluded->GetCurrentDamage(), 0.0f);
  EXPECT_EQ(inactive->GetCurrentDamage(), 0.0f);
  EXPECT_FLOAT_EQ(hit->GetCurrentDamage(), Expected(-10.0f, 0.0f, 80.0f));
}

TEST_F(RadiusDamage, ANonPositiveRadiusOrAnAmountThatIsNoNumberDoesNothing)
{
  CEntityAnimated* crate = CrateAt(0.0f, 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  for (const auto& [radius, amount] : {std::pair{0.0f, kAmount}, std::pair{-5.0f, kAmount}, std::pair{nan, kAmount},
                                       std::pair{80.0f, nan}, std::pair{80.0f, infinity}}) {
    Blast(radius, nullptr, false, amount);
    EXPECT_EQ(crate->GetCurrentDamage(), 0.0f) << radius << " " << amount;
  }
}

TEST_F(RadiusDamage, AWallShieldsButCharactersOfEitherSideDoNot)
{
  const struct {
    const char* label;
    std::uint32_t blockerCategories;
    bool shielded;
  } cases[] = {
      {"a plain collideable part", 0u, true},
      {"an \"Enemy\" character", 1u << 0, false},
      {"a \"Player\" character", 1u << 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // West of the centre: the test crates' outline lacks its closing west
    // edge, so the line must enter the blocker through its east edge.
    CEntityAnimated* target = CrateAt(-60.0f, 0.0f, "target");
    CEntityAnimated* blocker = CrateAt(-30.0f, 0.0f, "blocker");
    blocker->SetFlags(LayerPartCollideable | c.blockerCategories);
    target->SetFlags(LayerPartCollideable);
    Blast(80.0f, nullptr, true);
    EXPECT_EQ(target->GetCurrentDamage() == 0.0f, c.shielded);
    EXPECT_GT(blocker->GetCurrentDamage(), 0.0f) << "the blocker is hit itself";
    for (CEntityAnimated* part : {target, blocker}) {
      m_layer.RemovePart(part);
      delete part;
    }
  }
}

} // namespace
