// What the game shows over the playfield of the test map: the hover label
// under the cursor over a spawn marker, the status text, the pause indicator
// and a client's "Waiting for host". The game runs headless over a copy of
// the project's data with fixed steps and a fixed tick count. Each overlay's
// part of the picture is compared with a TGA in tests/fixtures/game
// (TAVREL_UPDATE_GOLDEN=1 rewrites them).

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/graphics/GoldenImage.h"

#include "core/ApplicationScreen.h"
#include "core/ApplicationShell.h"
#include "core/ApplicationSound.h"
#include "core/MouseState.h"
#include "core/PathResolver.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/TargetNames.h"
#include "net/LoopbackNetSession.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr int kSteps = 20;
constexpr std::uint32_t kStepTicks = 33;
constexpr int kRestX = 600;
constexpr int kRestY = 100;

std::uint32_t g_ticks = 0;
std::uint32_t RunTicks()
{
  return g_ticks;
}

class OverlayGolden : public testing::Test
{
protected:
  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>("tavrel-overlays-");
    GetSharedRandom().CopyFrom(CRandom(20261216));
    g_ticks = 1000;
    SetTickCountSource(&RunTicks);
  }

  void TearDown() override { m_data.reset(); }

  static void Run(COrvane& game, int steps)
  {
    for (int i = 0; i < steps; ++i) {
      game.Update(kFrameStep);
      game.Render();
      g_ticks += kStepTicks;
    }
  }

  // A band of the view frame around a point: width x height with the point
  // at the middle of its top edge, moved inside the frame.
  static CRect BandBelow(COrvane& game, int x, int y, int width, int height)
  {
    const int frameWidth = game.GetViewFrame()->GetWidth();
    const int frameHeight = game.GetViewFrame()->GetHeight();
    const int left = std::clamp(x - width / 2, 0, frameWidth - width);
    const int top = std::clamp(y, 0, frameHeight - height);
    return CRect(left, top, left + width, top + height);
  }

  // The screen point over the middle of the named part's picture in the
  // player's view.
  static SIntPair ScreenPointOf(COrvane& game, const char* name, int player = 0)
  {
    CLayerPart* part =
        FindSingleTarget(game.GetActiveLayer(), name, nullptr, nullptr, nullptr, nullptr, false, nullptr);
    EXPECT_NE(part, nullptr) << name;
    CRect bounds;
    if (part == nullptr || !part->GetBounds(bounds, ShapeKindAppearance, 0)) {
      return SIntPair{0, 0};
    }
    const SFloatPair& view = game.GetPlayerViewTable()->GetAt(player)->viewPosition;
    return SIntPair{static_cast<std::int32_t>((bounds.left + bounds.right) / 2 - static_cast<int>(view.x)),
                    static_cast<std::int32_t>((bounds.top + bounds.bottom) / 2 - static_cast<int>(view.y))};
  }

  // The rectangle of the view frame as a 24-bit picture, compared with the
  // kept one.
  static void Compare(COrvane& game, const CRect& rect, const char* name)
  {
    CFrame whole;
    GoldenImage::ToRgb24(*game.GetViewFrame(), whole);
    CFrame picture;
    picture.Create(static_cast<int>(rect.Width()), static_cast<int>(rect.Height()), 24);
    for (int y = 0; y < picture.GetHeight(); ++y) {
      std::memcpy(picture.GetPixelAddress(0, y), whole.GetPixelAddress(rect.left, rect.top + y),
                  static_cast<std::size_t>(picture.GetWidth()) * 3);
    }
    GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/" + name);
  }

  std::unique_ptr<CGameDataCopy> m_data;
};

// The host's own game on the test map, its view on the first spawn marker.
class OverlayGoldenHost : public OverlayGolden
{
protected:
  void SetUp() override
  {
    OverlayGolden::SetUp();
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
    ASSERT_TRUE(m_game->StartNewGame(1, nullptr, nullptr, nullptr));
    ASSERT_NE(m_game->GetActiveLayer(), nullptr);
    m_game->SetViewCenter(320.0f, 400.0f, 0, 0);
    // The pointer rests away from every part and overlay unless a test
    // moves it.
    GetMouseState().SetPosition(kRestX, kRestY);
    m_game->GetRoles().GetMouse().SendMouseMove(kRestX, kRestY);
  }

  void TearDown() override
  {
    m_game.reset();
    OverlayGolden::TearDown();
  }

  std::unique_ptr<COrvane> m_game;
};

TEST_F(OverlayGoldenHost, TheHoverLabelNamesTheMarkerUnderTheCursor)
{
  const SIntPair point = ScreenPointOf(*m_game, "Start 1");
  GetMouseState().SetPosition(point.x, point.y);
  m_game->GetRoles().GetMouse().SendMouseMove(point.x, point.y);
  Run(*m_game, kSteps);
  EXPECT_STREQ(m_game->GetHoverLabel(), "Marker");
  Compare(*m_game, BandBelow(*m_game, point.x, point.y, 160, 64), "hover_label.tga");

  // Away from every part the label goes.
  GetMouseState().SetPosition(kRestX, kRestY);
  m_game->GetRoles().GetMouse().SendMouseMove(kRestX, kRestY);
  Run(*m_game, 2);
  EXPECT_STREQ(m_game->GetHoverLabel(), "");
}

TEST_F(OverlayGoldenHost, TheStatusTextStaysOpaqueThenFadesOverItsLastTwoSeconds)
{
  m_game->GetRoles().GetOverlays().ShowStatusText("Game Saving...", 5.0f);
  // Under 3 seconds in: still opaque; 4 seconds in: half faded; past 5: gone.
  Run(*m_game, 85);
  EXPECT_FLOAT_EQ(COrvaneOverlays::GetStatusTextAlpha(m_game->GetRoles().GetOverlays().GetStatusTime()), 1.0f);
  const int middleX = m_game->GetViewFrame()->GetWidth() / 2;
  const int middleY = m_game->GetViewFrame()->GetHeight() / 2;
  Compare(*m_game, BandBelow(*m_game, middleX, middleY - 8, 240, 40), "status_text.tga");
  Run(*m_game, 35);
  EXPECT_NEAR(COrvaneOverlays::GetStatusTextAlpha(m_game->GetRoles().GetOverlays().GetStatusTime()), 0.5f, 0.01f);
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "Game Saving...");
  Run(*m_game, 31);
  EXPECT_STREQ(m_game->GetRoles().GetOverlays().GetStatusText(), "");
}

TEST_F(OverlayGoldenHost, ThePauseIndicatorShowsWhileTheHostHasPaused)
{
  m_game->GetRoles().GetNetMessages().GetReportState().pausedByHost = true;
  Run(*m_game, kSteps);
  // Where the data's rules place it: the bars and the text beside them.
  const COrvaneCustomRules* rules = GetOrvaneCustomRules(m_game->GetRules());
  ASSERT_NE(rules, nullptr);
  const SIntPair& pause = rules->GetPausePos();
  Compare(*m_game,
          CRect(std::max(0, pause.x - 8), std::max(0, pause.y - 8), std::min(640, pause.x + 224),
                std::min(480, pause.y + 40)),
          "pause_indicator.tga");
}

// A client alone: its host never answers, so after half a second it waits.
TEST_F(OverlayGolden, AClientWithoutItsHostsViewWaitsForTheHost)
{
  COrvane client(nullptr);
  client.Preload(nullptr);
  auto hostSession = std::make_unique<CLoopbackNetSession>(nullptr);
  auto clientSession = std::make_unique<CLoopbackNetSession>(nullptr);
  ASSERT_TRUE(CLoopbackNetSession::Join(*hostSession, *clientSession));
  client.SetNetSession(std::move(clientSession));
  client.GetPlayerViewTable()->AddPlayer(0);
  ASSERT_TRUE(client.StartNewGame(1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(client.IsNetworkClient());
  Run(client, kSteps);
  EXPECT_STREQ(client.GetRoles().GetOverlays().GetNetworkOverlayText(), "Waiting for host");
  const int middleX = client.GetViewFrame()->GetWidth() / 2;
  const int middleY = client.GetViewFrame()->GetHeight() / 2;
  Compare(client, BandBelow(client, middleX, middleY - 40, 240, 48), "waiting_for_host.tga");
}

} // namespace
