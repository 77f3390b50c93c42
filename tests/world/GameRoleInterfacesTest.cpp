// The layer game hands its parts' requests for the minimap, the selection
// and the windows over play to the roles its game registers, and does
// nothing with them while none is registered.

#include "world/GameRoleInterfaces.h"
#include "core/ScalarProperties.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fills all three roles with one object and writes every call into one list, so a test can compare
// what arrived, with which arguments and in what order. Parts and layers are never dereferenced,
// which lets the tests pass null.
class CRecordedRoles : public CGameMinimapPoints, public CGameSelection, public CGameWindowsOverPlay
{
public:
  void AddPointOfInterest(const SFloatPair& point, CLayer* /*layer*/) override
  {
    calls.push_back("add " + std::to_string(static_cast<int>(point.x)));
  }
  void RemovePointOfInterest(const SFloatPair& point, CLayer* /*layer*/) override
  {
    calls.push_back("remove " + std::to_string(static_cast<int>(point.x)));
  }
  void SelectTeamMember(CLayerPart* /*member*/, bool add, bool shift, bool ctrl, bool doubleClick, int player) override
  {
    // Each flag prints as 1 or 0 in the order add, shift, ctrl, doubleClick, so a swapped pair
    // changes the text.
    calls.push_back("select " + std::to_string(add) + std::to_string(shift) + std::to_string(ctrl) +
                    std::to_string(doubleClick) + " for " + std::to_string(player));
  }
  void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) override
  {
    calls.push_back("list of " + std::to_string(parts.size()) + " for " + std::to_string(player));
  }
  bool ShowEscapeMenu() override
  {
    calls.push_back("escape menu");
    return true;
  }
  void ShowDeathWindow() override { calls.push_back("death window"); }

  std::vector<std::string> calls;
};

// Every request the roles answer, through the layer game.
bool AskEverything(CLayerGame& game)
{
  // The two points differ in x, so a removal cannot pass for an addition. The escape menu comes
  // last because its answer is the result of the whole function.
  game.AddMinimapPoint({12.0f, 0.0f}, nullptr);
  game.RemoveMinimapPoint({34.0f, 0.0f}, nullptr);
  game.SelectTeamMember(nullptr, true, false, true, false, 2);
  game.SelectListForPlayer({nullptr, nullptr}, 1);
  game.ShowDeathWindow();
  return game.ShowEscapeMenu();
}
} // namespace

TEST(GameRoleInterfaces, ALayerGameWithoutRolesDoesNothingAndOpensNoMenu)
{
  CLayerGame game;
  // The false comes from ShowEscapeMenu, which has no role to ask; the other requests must simply
  // return.
  EXPECT_FALSE(AskEverything(game));
}

TEST(GameRoleInterfaces, TheRegisteredRolesAnswerUntilTheyAreTakenBack)
{
  CLayerGame game;
  CRecordedRoles roles;
  SGameRoleInterfaces interfaces;
  interfaces.minimapPoints = &roles;
  interfaces.selection = &roles;
  interfaces.windowsOverPlay = &roles;
  game.SetRoleInterfaces(interfaces);

  EXPECT_TRUE(AskEverything(game));
  // The flags true, false, true, false for player 2 read "select 1010 for 2".
  EXPECT_EQ(roles.calls, (std::vector<std::string>{"add 12", "remove 34", "select 1010 for 2", "list of 2 for 1",
                                                   "death window", "escape menu"}));

  // An empty struct holds no roles, so this takes back all three at once.
  game.SetRoleInterfaces({});
  roles.calls.clear();
  EXPECT_FALSE(AskEverything(game));
  EXPECT_TRUE(roles.calls.empty());
}

TEST(GameRoleInterfaces, TheEscapeKeyAsksTheRegisteredMenu)
{
  CLayerGame game;
  CRecordedRoles roles;
  SGameRoleInterfaces interfaces;
  interfaces.windowsOverPlay = &roles;
  game.SetRoleInterfaces(interfaces);

  // Only the windows role is set here, so the key must work without the other two. The key counts
  // as handled when the menu answers true.
  EXPECT_TRUE(game.HandleGameKey(CLayerGame::kEscapeKey));
  EXPECT_EQ(roles.calls, (std::vector<std::string>{"escape menu"}));
}
