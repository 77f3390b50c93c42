// A host and a client in one process over the loopback session: the
// client's mouse reaches the host's trackers of its record, each player's
// scrolling, cursor and hover label follow its own view, and a client whose host falls
// silent counts down, starts again on a press and leaves the game.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitModels.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "game/Orvane.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Model.h"
#include "graphics/ScreenFrame.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

// Mouse input is fed into two joined games that share one null screen, and the results are read
// from the host's records, both games' views, cursors and labels, and the client's overlay text.
// Input given to the client goes to the host, which keeps a record for both players and sends back
// what the client shows, so most checks need frames between input and result. The silence test
// instead sets the client's waiting time by hand. SetUp fills process-wide tables and switches,
// and TearDown puts them back after the games are gone.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

class LoopbackInput : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::ListInterfaceMarkers();
    // The mode call takes pointers, so the constants are handed over through local copies.
    int width = kScreenWidth;
    int height = kScreenHeight;
    ASSERT_TRUE(m_screen.SetWindowedMode(&width, &height, 16, 16));
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Test", 2048, 1536));
    CLayerSaveData::SetNetworkGame(true);
    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Test"));
    for (COrvane* game : {m_host.get(), m_client.get()}) {
      game->GetRoles().GetScrolling().SetupScrollRegions();
    }
    // The middle of the 2048 by 1536 map leaves room to scroll in all directions: with a 640 by
    // 480 screen the view starts near 704, 528, so no map edge stops a movement the tests look
    // for.
    m_host->SetViewCenter(1024.0f, 768.0f, 0, -1);
    for (int i = 0; i < 3; ++i) {
      Frame();
    }
  }

  void TearDown() override
  {
    // The games go before the closed windows are deleted and the picture names are unlisted, as
    // both may still be in use while a game exists.
    m_client.reset();
    m_host.reset();
    DeleteClosedWindows();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CLayerSaveData::SetNetworkGame(false);
    CFileTest::TearDown();
  }

  // One frame of each machine: the client's step, the host's step and
  // draw, the client's draw.
  void Frame()
  {
    m_client->Update(kFrameStep);
    m_host->Update(kFrameStep);
    m_host->Render();
    // This second client step can take in what the host sent in the same frame, so the client
    // draws the current view and not the last one.
    m_client->Update(kFrameStep);
    m_client->Render();
  }

  CGamePlayerRecord& HostRecord(int player)
  {
    return *m_host->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  }
  // This is the top left corner of the view on the map: a map point minus this position is its
  // place on the screen.
  SFloatPair HostView(int player) { return m_host->GetPlayerViewTable()->GetAt(player)->viewPosition; }

  CScreenFrame m_screen{"null"};
  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(LoopbackInput, TheClientsMouseReachesTheHostsTrackersOfItsRecord)
{
  // One frame is enough for the way to the host: the client's first update sends the queued mouse
  // input and the host's update, which follows, reads it.
  m_client->GetRoles().GetMouse().SendMouseMove(100, 120);
  m_client->GetRoles().GetMouse().SendMouseDown(0, 100, 120);
  Frame();
  EXPECT_EQ(HostRecord(1).cursorX, 100);
  EXPECT_EQ(HostRecord(1).cursorY, 120);
  EXPECT_TRUE(HostRecord(1).clickTrackers[1].IsHeld()) << "scheme 0: the left button is command button 1";
  for (const CClickTracker& tracker : HostRecord(0).clickTrackers) {
    EXPECT_FALSE(tracker.IsHeld()) << "the host's own player pressed nothing";
  }
  m_client->GetRoles().GetMouse().SendMouseUp(0, 100, 120);
  Frame();
  EXPECT_FALSE(HostRecord(1).clickTrackers[1].IsHeld());
  EXPECT_FALSE(HostRecord(1).clickTrackers[1].IsClicked()) << "the host's step used the click up as an order";
}

TEST_F(LoopbackInput, EachPlayersScrollingAndCursorFollowItsOwnMouse)
{
  // Both starts are copies taken before the mouse moves, so later frames cannot change what the
  // views are compared with.
  const SFloatPair hostStart = HostView(0);
  const SFloatPair clientStart = HostView(1);
  m_host->GetRoles().GetMouse().SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
  // The corner touches two edges at once, so x and y must both shrink. Its region is looked up
  // with 5, which joins the bits 4 and 1, while the right edge alone further down is 2.
  m_client->GetRoles().GetMouse().SendMouseMove(0, 0);
  for (int i = 0; i < 10; ++i) {
    Frame();
  }
  EXPECT_LT(HostView(1).x, clientStart.x);
  EXPECT_LT(HostView(1).y, clientStart.y);
  // Exact comparison is right here: a view that did not scroll keeps the very same floats.
  EXPECT_EQ(HostView(0).x, hostStart.x);
  EXPECT_EQ(HostView(0).y, hostStart.y);
  EXPECT_EQ(m_client->GetRoles().GetNetMessages().GetReportState().cursorIndex,
            m_client->GetRoles().GetScrolling().GetScrollRegions().ForKeys(5)->cursorIndex);
  // -1 stands for no scroll cursor, as the mouse rests inside the screen.
  EXPECT_EQ(m_host->GetRoles().GetNetMessages().GetReportState().cursorIndex, -1);

  // Now the host's player at the right edge, the client's inside.
  m_host->GetRoles().GetMouse().SendMouseMove(kScreenWidth - 1, kScreenHeight / 2);
  // Leaving the edge must also take the scroll cursor back to -1, which the last check of this
  // test looks at.
  m_client->GetRoles().GetMouse().SendMouseMove(kScreenWidth / 2, kScreenHeight / 2);
  for (int i = 0; i < 10; ++i) {
    Frame();
  }
  EXPECT_GT(HostView(0).x, hostStart.x);
  EXPECT_EQ(m_host->GetRoles().GetNetMessages().GetReportState().cursorIndex,
            m_host->GetRoles().GetScrolling().GetScrollRegions().ForKeys(2)->cursorIndex);
  EXPECT_EQ(m_client->GetRoles().GetNetMessages().GetReportState().cursorIndex, -1);
}

// A crate on the map, its picture around its position: the host names it to
// the player whose mouse rests on it, and to no other.
TEST_F(LoopbackInput, EachPlayersHoverLabelFollowsItsOwnMouse)
{
  ASSERT_TRUE(ModelTest::WriteModelFile("Crate", [](CModel& model) {
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    model.SetPropertyFromText("Bounds Poly", Kit::kCentredBox, nullptr);
    model.SetPropertyFromText("Printable Name", "Crate", nullptr);
  }));
  // The table is set after the model file is written; the crate then refers to its model by
  // number, 1.
  ModelTest::SetModelTable({"Crate"});
  auto* crate = new CEntityBase();
  crate->ResetProperties();
  crate->SetModel(1);
  crate->SetPosition(1000.0f, 700.0f);
  crate->SetFlags(LayerPartActive | LayerPartVisible | LayerPartStationary);
  // From here on the layer holds the crate, and the test does not delete it.
  m_host->GetActiveLayer()->AddPart(crate);
  Frame();
  CRect bounds;
  ASSERT_TRUE(crate->GetBounds(bounds, ShapeKindAppearance, 0));
  // The view is read anew at each call, so the point stays on the crate if a view has moved. With
  // the view at 704, a crate centre at 1000 gives 296 on the screen.
  const auto screenPoint = [&](int player) {
    const SFloatPair view = HostView(player);
    return SIntPair{static_cast<std::int32_t>((bounds.left + bounds.right) / 2 - static_cast<int>(view.x)),
                    static_cast<std::int32_t>((bounds.top + bounds.bottom) / 2 - static_cast<int>(view.y))};
  };
  // This point, 420, 340, is clear of the crate near 296, 172 and of the screen's edges, so
  // resting there neither names the crate nor scrolls the view.
  const SIntPair rest{kScreenWidth / 2 + 100, kScreenHeight / 2 + 100};
  struct SCase {
    bool hostOnCrate;
    bool clientOnCrate;
  };
  // The cases run on the same pair of games, so they also cover changes: the client's label is
  // set, cleared, set again and cleared, and the last case must leave both empty.
  for (const SCase c : {SCase{false, true}, SCase{true, false}, SCase{true, true}, SCase{false, false}}) {
    SCOPED_TRACE(testing::Message() << "host " << c.hostOnCrate << ", client " << c.clientOnCrate);
    const SIntPair host = c.hostOnCrate ? screenPoint(0) : rest;
    const SIntPair client = c.clientOnCrate ? screenPoint(1) : rest;
    m_host->GetRoles().GetMouse().SendMouseMove(host.x, host.y);
    m_client->GetRoles().GetMouse().SendMouseMove(client.x, client.y);
    // The mouse has to reach the host and the label has to come back, so a few frames pass before
    // the check.
    for (int i = 0; i < 3; ++i) {
      Frame();
    }
    EXPECT_STREQ(m_host->GetHoverLabel(), c.hostOnCrate ? "Crate" : "");
    EXPECT_STREQ(m_client->GetHoverLabel(), c.clientOnCrate ? "Crate" : "");
  }
  // The model table is shared by the whole process and TearDown does not empty it, so the test
  // does.
  GetModelTable().SetEntries(nullptr, 0);
}

// Seconds without the host's view: the countdown shows 1 - trunc(t - 20).
TEST_F(LoopbackInput, ASilentHostStartsACountdownThatAPressRestartsAndThatEndsTheGame)
{
  ASSERT_TRUE(m_client->HasReceivedView());
  struct SCase {
    float silence;
    const char* text;
  };
  // Truncation goes toward zero: 15 gives 1 + 5 = 6, and 19.5 gives 1 - 0 = 1. At 10 the expected
  // number is 10, not the 11 of the bare formula. The rows at 0.4, 0.5, 9.9 and 10 pin down where
  // the texts change.
  const SCase cases[] = {
      {0.4f, nullptr},
      {0.5f, "Waiting for host"},
      {9.9f, "Waiting for host"},
      {10.0f, "Exiting game in 10 seconds, click the playfield to restart countdown."},
      {15.0f, "Exiting game in 6 seconds, click the playfield to restart countdown."},
      {19.5f, "Exiting game in 1 seconds, click the playfield to restart countdown."},
  };
  for (const SCase& c : cases) {
    m_client->SetTimeWithoutView(c.silence);
    const char* text = m_client->GetRoles().GetOverlays().GetNetworkOverlayText();
    // Null becomes "(none)" on both sides, so a missing text matches only a row that expects none.
    EXPECT_STREQ(text != nullptr ? text : "(none)", c.text != nullptr ? c.text : "(none)") << c.silence;
  }
  EXPECT_FALSE(m_client->GetRoles().GetUpdateStep().IsLeaveGameRequested());

  m_client->SetTimeWithoutView(15.0f);
  // The length of the queue to the host is kept to show that the press adds nothing to it.
  const std::uint32_t queued = m_client->GetPlayerViewTable()->GetAt(0)->playerToHost.GetLength();
  EXPECT_FALSE(m_client->GetRoles().GetMouse().SendMouseDown(0, 300, 200));
  // Restarting sets the silence to 10 and not to 0: the full countdown is left, but the host still
  // counts as silent.
  EXPECT_EQ(m_client->GetTimeWithoutView(), 10.0f) << "the press restarts the countdown";
  EXPECT_EQ(m_client->GetPlayerViewTable()->GetAt(0)->playerToHost.GetLength(), queued) << "and is not sent";

  // The silence is still 10 here, which would show the countdown; the pause takes precedence over
  // it.
  m_client->GetRoles().GetNetMessages().GetReportState().pausedByHost = true;
  EXPECT_STREQ(m_client->GetRoles().GetOverlays().GetNetworkOverlayText(), "Waiting for host")
      << "a paused host is only waited for";
  m_client->GetRoles().GetNetMessages().GetReportState().pausedByHost = false;

  m_client->SetTimeWithoutView(20.0f);
  EXPECT_EQ(m_client->GetRoles().GetOverlays().GetNetworkOverlayText(), nullptr);
  // No frame has run since the time was set to 20, so the request does not wait for an update.
  EXPECT_TRUE(m_client->GetRoles().GetUpdateStep().IsLeaveGameRequested());
  // The host-lost report's pictures: listed, not drawn here.
  static const char* const kReportPictures[] = {"Confirm Dialog/Background", "Confirm Dialog/Yes"};
  GetInterfaceFrameTable().SetEntries(kReportPictures, 2);
  // A single update handles the request: it clears it, opens the report and stops the session. The
  // pictures must be listed before this, since the report is made here.
  m_client->Update(kFrameStep);
  EXPECT_FALSE(m_client->GetRoles().GetUpdateStep().IsLeaveGameRequested());
  EXPECT_TRUE(m_client->GetRoles().GetPlayers().GetPlayerTable()->IsHostLostOpen());
  EXPECT_FALSE(m_client->GetNetSession()->IsRunning()) << "left at once, before the report is closed";
}

TEST_F(LoopbackInput, TheHostWaitsForAClientThatIsNotReady)
{
  EXPECT_EQ(m_host->GetRoles().GetOverlays().GetNetworkOverlayText(), nullptr);
  // The flag is changed directly in the host's table and no frame follows, so the text must come
  // from the flag as it stands.
  m_host->GetPlayerViewTable()->GetAt(1)->ready = 0;
  EXPECT_STREQ(m_host->GetRoles().GetOverlays().GetNetworkOverlayText(), "Waiting for client");
}

} // namespace
