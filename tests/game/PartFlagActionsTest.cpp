// The game's part-flag and flow actions: showing and hiding, selectability,
// categories, the next mission, and the pause a map script asks for.

#include "game/Orvane.h"
#include "game/actions/PauseGameAction.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/actions/SetNextMissionAction.h"
#include "scripting/actions/logic/CheckCategoryAction.h"
#include "scripting/actions/logic/SetCategoryAction.h"
#include "scripting/actions/parts/MakeSelectableAction.h"
#include "scripting/actions/parts/MakeVisibleAction.h"

#include "kernel/LayerPart.h"
#include "scripting/actions/logic/AndAction.h"

#include <gtest/gtest.h>

namespace
{
// Runs single actions through CAction::RunForObject and checks both the answer they give and the
// state they leave. The fixture ties a game, a layer and one part together: the game supplies the
// selectable bit, the layer carries the game as its context, and Run hands the part to the action.
// The pause test needs none of these and runs its action with null arguments beside a game of its
// own.
constexpr std::uint32_t kFlagSelectableBit = 0x0200;
constexpr std::uint32_t kFlagGuardCategory = 0x0001;
constexpr std::uint32_t kFlagMedicCategory = 0x0004;

class CSelectableBitGame : public CKitLiveStateGame
{
public:
  // The selectability test looks for this bit on the part, so it must not overlap the category
  // bits 0x0001 and 0x0004.
  std::uint32_t GetSelectableCategoryMask() const override { return kFlagSelectableBit; }
};

class PartFlagActionsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_layer.SetGameContext(&m_game);
    m_part = m_layer.AddPart("Crate", 100.0f, 100.0f, LayerPartActive | LayerPartVisible | kFlagGuardCategory);
  }
  // The part is passed in both object positions, and $Trigger in the category test resolves to it.
  bool Run(CAction& action) { return CAction::RunForObject(&action, &m_layer, m_part, nullptr, m_part, nullptr); }

  // The layer holds this game's address. Members are destroyed in reverse order, so the game has
  // to stay declared above the layer to outlive it.
  CSelectableBitGame m_game;
  CKitLayer m_layer;
  CLayerPart* m_part = nullptr;
};

// Showing, hiding and selectability change the part and still answer false,
// so that an and-combinator built on them fails.
TEST_F(PartFlagActionsTest, VisibilityAndSelectabilityAlwaysAnswerFalse)
{
  auto* hide = new CMakeVisibleAction;
  hide->SetPropertyFromText("Make Visible", "0", nullptr);
  CAndAction both;
  both.AppendAction(hide);
  // The combinator fails because its only child answers false, but the hiding has already happened
  // and stays.
  EXPECT_FALSE(Run(both));
  EXPECT_EQ(m_part->GetFlags() & LayerPartVisible, 0u);
  // No property is set here, so this also checks that a new action shows the part by default.
  CMakeVisibleAction show;
  EXPECT_FALSE(Run(show));
  EXPECT_NE(m_part->GetFlags() & LayerPartVisible, 0u);

  CMakeSelectableAction selectable;
  EXPECT_FALSE(Run(selectable));
  EXPECT_NE(m_part->GetFlags() & kFlagSelectableBit, 0u);
  selectable.SetPropertyFromText("Is Selectable", "0", nullptr);
  EXPECT_FALSE(Run(selectable));
  EXPECT_EQ(m_part->GetFlags() & kFlagSelectableBit, 0u);
}

TEST_F(PartFlagActionsTest, CategoriesAreSetAndAsked)
{
  struct SCase {
    std::uint32_t asked;
    bool answer;
  };
  // The part has only 0x0001 of the categories. Asking for 0x0001 overlaps it and asking for
  // 0x0004 does not. Asking for 0 answers false, which a test for all asked bits would get wrong,
  // since no bits are trivially all present.
  const SCase cases[] = {{0, false}, {kFlagGuardCategory, true}, {kFlagMedicCategory, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.asked);
    CCheckCategoryAction check;
    // The reset comes before the settings so that it cannot wipe them.
    check.ResetProperties();
    check.SetPropertyFromText("Who to Check", "$Trigger", nullptr);
    check.SetCategories(c.asked);
    EXPECT_EQ(Run(check), c.answer);
  }
  CSetCategoryAction set;
  set.ResetProperties();
  set.SetCategories(kFlagGuardCategory);
  const std::uint32_t before = m_part->GetFlags();
  EXPECT_TRUE(Run(set));
  EXPECT_EQ(m_part->GetFlags(), before) << "a category the part has stays as it is";
}

TEST_F(PartFlagActionsTest, TheNextMissionIsAnyEntryEvenTheFirst)
{
  // Starting from 5 makes the 0 expected below a real change by the action, not a value that was
  // there before.
  m_game.state.GetMissionProgress().SetNextMission(5);
  CSetNextMissionAction next;
  next.ResetProperties();
  EXPECT_TRUE(Run(next));
  EXPECT_EQ(m_game.state.GetMissionProgress().GetNextMission(), 0);
}

TEST(PauseGameActionTest, AScriptPausesOnlyAGameThatRuns)
{
  struct SCase {
    const char* what;
    bool pausedBefore;
    bool userPaused;
  };
  // Only the row where the script itself stops the game ends with the user pause set; a pause made
  // beforehand leaves it clear.
  const SCase cases[] = {
      {"running", false, true},
      {"paused already", true, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    COrvane game;
    if (c.pausedBefore) {
      game.Pause();
    }
    CPauseGameAction pause;
    // With every argument null, the action has to reach the game made above by itself.
    EXPECT_TRUE(CAction::RunForObject(&pause, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(CAction::RunForObject(&pause, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(game.IsPaused());
    EXPECT_EQ(game.GetRoles().GetPause().IsUserPaused(), c.userPaused);
    // Two runs hold one pause between them.
    game.Resume();
    EXPECT_FALSE(game.IsPaused());
  }
}
} // namespace
