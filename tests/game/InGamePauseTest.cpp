// The game's pause: the pause key beside a menu's pause, the pause when a
// squad member is hit out of sight and its help shown once, the counted lock
// of the controls, and the paused state every player is told.

#include "kit/game/GameDataCopy.h"
#include "kit/game/KitOrvaneMapGame.h"
#include "kit/game/KitRecordingHandlers.h"

#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "graphics/Rect.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneRules.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"
#include "ui/ControlMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The calls the host's messages of the packet make, read from its start.
std::vector<std::string> CallsOf(CNetPacket& packet)
{
  // Constructed before the first message is read, so that it records the calls of the whole loop.
  Kit::CRecordingHandlers handlers;
  while (packet.GetReadPosition() < packet.GetLength()) {
    // A message that cannot be dispatched ends the loop, which might otherwise stay at the same
    // position for ever. The calls recorded up to then are returned, and the caller's comparison
    // shows what is missing. The packet is not rewound here, so a packet should be passed only
    // once.
    if (!packet.ReadAndDispatch(CNetSession::kHostId)) {
      break;
    }
  }
  return handlers.calls;
}

TEST(InGamePause, ThePauseKeyLeavesAMenusPauseAloneAndPausesOnceItClosed)
{
  COrvane game;
  game.Pause(); // a menu window opens
  // The menu holds the only pause level, and the toggle must neither lift it nor add one of its
  // own. The single Resume below proves the second part: had a level been added, the game would
  // still be paused after it.
  game.GetRoles().GetPause().RequestPauseToggle();
  EXPECT_TRUE(game.IsPaused());
  EXPECT_FALSE(game.GetRoles().GetPause().IsUserPaused()) << "the menu's pause is not the user's";
  game.Resume(); // the menu closes
  EXPECT_FALSE(game.IsPaused());
  game.GetRoles().GetPause().RequestPauseToggle();
  EXPECT_TRUE(game.IsPaused());
  EXPECT_TRUE(game.GetRoles().GetPause().IsUserPaused());
  // The user's pause already holds one level. If the script's request added another, the one
  // toggle that follows would bring the count from 2 to 1 and the game would stay paused.
  game.GetRoles().GetPause().PauseByAction();
  game.GetRoles().GetPause().RequestPauseToggle();
  EXPECT_FALSE(game.IsPaused()) << "a script's pause request while paused adds no level";
  EXPECT_FALSE(game.GetRoles().GetPause().IsUserPaused());
}

TEST(InGamePause, NothingPausesWhileTheControlsAreLocked)
{
  COrvane game;
  game.GetRoles().GetPause().LockControls();
  game.GetRoles().GetPause().RequestPauseToggle();
  EXPECT_FALSE(game.IsPaused());
  game.GetRoles().GetPause().UnlockControls();
  // This also shows that the request made under the lock was dropped. Had it been carried out on
  // unlocking, this second toggle would lift the pause again and the last check would fail.
  game.GetRoles().GetPause().RequestPauseToggle();
  EXPECT_TRUE(game.IsPaused());
}

TEST(InGamePause, EveryPlayerIsToldThePausedStateAfterEachChange)
{
  COrvane game;
  CPlayerViewTable* table = game.GetPlayerViewTable();
  // Both players join before the first change, so each one's packet has to hold the complete
  // sequence.
  table->AddPlayer(0);
  table->AddPlayer(1);
  game.Pause();
  game.Pause();
  game.Resume();
  game.Resume();
  // The pauses nest, so the levels run 1, 2, 1, 0. Each change is told, even when the state stays
  // the same, and only the step to 0 sends SetPausedByHost(0).
  const std::vector<std::string> told = {"SetPausedByHost(1)", "SetPausedByHost(1)", "SetPausedByHost(1)",
                                         "SetPausedByHost(0)"};
  EXPECT_EQ(CallsOf(table->GetAt(0)->hostToPlayer), told);
  EXPECT_EQ(CallsOf(table->GetAt(1)->hostToPlayer), told);
}

TEST(InGamePause, TwoNestedLocksGiveTheControlsBackOnlyWhenBothEnded)
{
  COrvane game;
  CControlMapper* mapper = game.GetControlMapper(0);
  ASSERT_NE(mapper, nullptr);
  game.GetRoles().GetPause().LockControls();
  game.GetRoles().GetPause().LockControls();
  EXPECT_FALSE(mapper->enabled);
  // Marks a command as active while the controls are locked, as a held key would. The lock count
  // goes from 2 to 1 to 0, and the last unlock has to clear this mark as well as enable the
  // mapper.
  mapper->GetActiveCommands().Set(3, true);
  game.GetRoles().GetPause().UnlockControls();
  EXPECT_TRUE(game.GetRoles().GetPause().AreControlsLocked());
  EXPECT_FALSE(mapper->enabled);
  game.GetRoles().GetPause().UnlockControls();
  EXPECT_FALSE(game.GetRoles().GetPause().AreControlsLocked());
  EXPECT_TRUE(mapper->enabled);
  EXPECT_FALSE(mapper->IsActive(3)) << "a command held while locked does not fire after";
}

class InGameHitPause : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    CKitOrvaneMapGame::SetUp();
    // Named before the game is made, so that the settings used by these tests are in a file of the
    // working directory.
    SetSettingsFileName("./Tavrel.CFG");
    WriteMap("Field", {Marker("Start", 10, 10)});
    // Play starts on "Field". "Annex" is there for the test that needs a member on a map the
    // player is not viewing.
    WriteMap("Annex", {Marker("Start", 10, 10)});
    MakeGame();
    ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
    m_game->GetRoles().GetOptions().SetPauseWhenHit(true);
    // The help is switched off so that a hit can do nothing here but pause. The help has a test of
    // its own below.
    m_game->GetRoles().GetOptions().SetShowPauseWhenHitHelp(false);
  }

  // Player 0's view of its map.
  CRect Sight()
  {
    // Worked out anew on each call, so the rectangle matches the view position of that moment.
    CRect sight;
    Map()->GetViewRect(m_game->GetPlayerViewTable()->GetAt(0)->viewPosition, sight);
    return sight;
  }

  // A member placed so that its right bound lies that far beyond the
  // view's right edge (0: on the edge).
  CLayerPart* MemberPastTheRightEdge(int beyond)
  {
    const CRect sight = Sight();
    const float middleY = static_cast<float>(sight.top + sight.bottom) / 2.0f;
    // The member is first placed well inside the view, because its bounds can be measured only
    // once it stands somewhere. The gap to the wanted edge is then added to its x. With the view's
    // right edge at 640, a measured right bound of 115 and beyond = 1, the shift is 526 and the
    // bound lands on 641. The caller has to remove the member from the map and delete it.
    CEntityOrvaneTeamMember* member = AddMember(*Map(), "Ada", static_cast<float>(sight.left + 100), middleY);
    CRect bounds;
    // EXPECT and not ASSERT: googletest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(member->GetBounds(bounds, ShapeKindFullBounds, 0));
    const float shift = static_cast<float>(sight.right - bounds.right + beyond);
    member->SetPosition(static_cast<float>(sight.left + 100) + shift, middleY);
    return member;
  }
};

TEST_F(InGameHitPause, AMemberHitOutOfSightPausesTheGame)
{
  struct SCase {
    const char* what;
    int beyond;
    bool pauses;
    // Two players share the world: a hit stops neither's game.
    bool networkGame = false;
  };
  // 0 and 1 mark the limit: a bound exactly on the view's edge still counts as in sight, one unit
  // further does not. The network case has to stay last, because the loop does not take the
  // session away from the game again.
  const SCase cases[] = {
      {"wholly inside, its bound on the view's edge", 0, false},
      {"across the view's edge", 1, true},
      {"well outside the view", 400, true},
      {"well outside the view in a network game", 400, false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared outside the branch so that the other end of the connection still exists while the
    // hit is handled.
    std::unique_ptr<CLoopbackNetSession> otherMachine;
    if (c.networkGame) {
      otherMachine = std::make_unique<CLoopbackNetSession>(nullptr);
      auto host = std::make_unique<CLoopbackNetSession>(nullptr);
      ASSERT_TRUE(CLoopbackNetSession::Join(*host, *otherMachine));
      m_game->SetNetSession(std::move(host));
      ASSERT_TRUE(m_game->IsNetworkGameRunning());
    }
    CLayerPart* member = MemberPastTheRightEdge(c.beyond);
    ASSERT_FALSE(Sight().IsEmpty());
    m_game->GetRoles().GetPause().OnTeamMemberHit(member);
    EXPECT_EQ(m_game->IsPaused(), c.pauses);
    EXPECT_EQ(m_game->GetRoles().GetPause().IsUserPaused(), c.pauses);
    // Lifts the user's pause so that the next case starts with a running game. It is done only
    // after a pause, since the same call would pause a game that is running.
    if (c.pauses) {
      m_game->GetRoles().GetPause().RequestPauseToggle();
    }
    // The member leaves the map before it is deleted, so the map keeps no pointer to freed memory
    // and the next case finds no member of this one.
    Map()->RemovePart(member);
    delete member;
  }
}

TEST_F(InGameHitPause, AMemberHitOnAnotherMapPausesUnlessTheOptionIsOff)
{
  CLayer* annex = m_game->LoadLayer("Annex", nullptr);
  ASSERT_NE(annex, nullptr);
  ASSERT_NE(annex, Map());
  CEntityOrvaneTeamMember* member = AddMember(*annex, "Bo", 20, 20);
  // The same member is hit with the option off and then on, so the option is the only difference
  // between the two results. The off case comes first, while the game is not yet paused.
  m_game->GetRoles().GetOptions().SetPauseWhenHit(false);
  m_game->GetRoles().GetPause().OnTeamMemberHit(member);
  EXPECT_FALSE(m_game->IsPaused());
  m_game->GetRoles().GetOptions().SetPauseWhenHit(true);
  m_game->GetRoles().GetPause().OnTeamMemberHit(member);
  EXPECT_TRUE(m_game->IsPaused());
}

TEST(InGameHitHelp, TheFirstHitWritesItsHelpOptionOffAtOnce)
{
  // Declared before the game, so the copied data outlives it: locals are destroyed in reverse
  // order.
  const CGameDataCopy data("tavrel-hit-help-");
  COrvane game(nullptr);
  game.Preload(nullptr);
  ASSERT_NE(dynamic_cast<COrvaneRules*>(game.GetRules()), nullptr);
  game.GetRoles().GetOptions().SetPauseWhenHit(true);
  game.GetRoles().GetOptions().SetShowPauseWhenHitHelp(true);
  game.Pause(); // a menu holds the pause: only the help acts
  game.GetRoles().GetPause().OnTeamMemberHit(nullptr);
  EXPECT_FALSE(game.GetRoles().GetOptions().IsShowPauseWhenHitHelp());
  // Read from the file and not from the options object. The default is 1, so a missing entry would
  // fail the check and only a written 0 passes.
  EXPECT_EQ(ReadSettingInt(GetSettingsFileName(), "Options", "Show Pause When Hit Help", 1), 0)
      << "written at once, so the help comes once per installation";
  EXPECT_FALSE(game.GetRoles().GetPause().IsUserPaused()) << "a pause someone else holds is left alone";
}

} // namespace
