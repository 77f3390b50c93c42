// The host's rules for player commands that need no map: the selection a
// drag makes, and the direction of an energy weapon's beam.

#include "game/Orvane.h"

#include "entities/EntityAnimated.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(HostCommandRules, ADragComposesTheSelectionFromItsStart)
{
  // Owns the entities while the cases use plain pointers to them; only their identity matters to
  // the selection.
  std::vector<std::unique_ptr<CEntityAnimated>> owned;
  for (int i = 0; i < 4; ++i) {
    owned.push_back(std::make_unique<CEntityAnimated>());
  }
  CLayerPart* a = owned[0].get();
  CLayerPart* b = owned[1].get();
  CLayerPart* c = owned[2].get();
  CLayerPart* d = owned[3].get();
  using List = std::vector<CLayerPart*>;
  struct SCase {
    const char* name;
    List current;
    List atStart;
    List found;
    bool shift;
    bool ctrl;
    List expected;
  };
  // The lists are compared in order. In the fourth case b is in both the start and the rectangle
  // and drops out, while c is new, giving {a, c}; inverting against the current {a, c} instead
  // would give {a, b}.
  const std::vector<SCase> cases = {
      {"a plain drag selects what it covers", {a, b}, {a, b}, {c, d}, false, false, {c, d}},
      {"Shift adds to the selection", {a}, {a}, {b, a}, true, false, {a, b}},
      {"Ctrl takes out what was selected at the start and adds the rest", {a, b}, {a, b}, {b, c}, false, true, {a, c}},
      {"Ctrl inverts against the start, not the last step", {a, c}, {a, b}, {b, c}, false, true, {a, c}},
      {"an empty rectangle goes back to the start", {c}, {a, b}, {}, true, true, {a, b}},
      {"an empty rectangle with nothing at the start selects nothing", {c}, {}, {}, false, false, {}},
  };
  for (const SCase& row : cases) {
    EXPECT_EQ(COrvanePlayerInput::ComposeDragSelection(row.current, row.atStart, row.found, row.shift, row.ctrl),
              row.expected)
        << row.name;
  }
}

TEST(HostCommandRules, TheBeamLeavesTowardsTheTargetUnlessTheShooterStandsAhead)
{
  constexpr float kScale = 0.71276593f;
  // A facing of 45 degrees has equal parts, the vertical one is multiplied by kScale, and the
  // result is brought back to length 1: about (0.814, 0.580).
  const float diagonal = 1.0f / std::sqrt(1.0f + kScale * kScale);
  struct SCase {
    const char* name;
    SFloatPair start;
    SFloatPair target;
    SFloatPair centre;
    float facing;
    SFloatPair expected;
  };
  // The expected rows follow the side of the start on which the shooter's centre lies. In the
  // third, start to target is (-110, 0) and start to centre (-10, 0); their dot product of 1100 is
  // positive, so he is ahead and his facing counts. In the last it is 0, which is not ahead.
  const std::vector<SCase> cases = {
      {"towards the target", {10, 0}, {110, 0}, {0, 0}, 0.0f, {1, 0}},
      {"normalised", {0, 0}, {30, 40}, {-5, 0}, 0.0f, {0.6f, 0.8f}},
      {"the shooter ahead: his facing", {10, 0}, {-100, 0}, {0, 0}, 0.0f, {1, 0}},
      {"the facing's vertical part foreshortened",
       {0, 0},
       {-100, -100},
       {-1, -1},
       0.78539816f,
       {diagonal, kScale * diagonal}},
      {"a shooter level with the start is not ahead", {0, 0}, {0, 50}, {10, 0}, 3.14159265f, {0, 1}},
  };
  for (const SCase& row : cases) {
    const SFloatPair direction = COrvaneItemUse::AimShotDirection(row.start, row.target, row.centre, row.facing);
    EXPECT_NEAR(direction.x, row.expected.x, 1e-5f) << row.name;
    EXPECT_NEAR(direction.y, row.expected.y, 1e-5f) << row.name;
  }
}

} // namespace
