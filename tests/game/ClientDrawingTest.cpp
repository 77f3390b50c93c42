// What a client of a loopback game draws of the host's parts: the squad
// members and the effects on them reach it only in the host's view
// messages, and its picture of the view is the host's own. The pictures
// are kept in tests/fixtures/game (TAVREL_UPDATE_GOLDEN=1 rewrites them).

#include "kit/TestPaths.h"
#include "kit/game/KitLoopbackMission.h"
#include "kit/graphics/GoldenImage.h"

#include "entities/orvane/OrvaneQuellorEffectBehavior.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "graphics/Frame.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/map/LayerSaveData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// The corner of the view where the members stand on their spawn points
// (40 to 160, 100): the rest of the frame holds the status texts, which
// differ between host and client.
const CRect kMemberRowArea(0, 60, 200, 130);

class ClientDrawingTest : public CKitLoopbackMission
{
protected:
  void TearDown() override
  {
    CKitLoopbackMission::TearDown();
    GetSequenceTable().SetEntries(nullptr, 0);
  }

  // The area of a game's view frame, 24 bits a pixel.
  static void CopyArea(COrvane& game, CFrame& area)
  {
    CFrame whole;
    GoldenImage::ToRgb24(*game.GetViewFrame(), whole);
    area.Create(kMemberRowArea.Width(), kMemberRowArea.Height(), 24);
    for (int y = 0; y < area.GetHeight(); ++y) {
      std::memcpy(area.GetPixelAddress(0, y), whole.GetPixelAddress(kMemberRowArea.left, kMemberRowArea.top + y),
                  static_cast<std::size_t>(area.GetWidth()) * 3);
    }
  }
  static std::vector<std::uint8_t> Bytes(CFrame& area)
  {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < area.GetHeight(); ++y) {
      const std::uint8_t* row = area.GetPixelAddress(0, y);
      bytes.insert(bytes.end(), row, row + static_cast<std::size_t>(area.GetWidth()) * 3);
    }
    return bytes;
  }
  // How many pixels of the area are not black.
  static int LitPixels(CFrame& area)
  {
    int lit = 0;
    const std::vector<std::uint8_t> bytes = Bytes(area);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      lit += (bytes[i] | bytes[i + 1] | bytes[i + 2]) != 0 ? 1 : 0;
    }
    return lit;
  }
  // Host and client pictures of the area, the client's compared with the
  // host's and with the kept one.
  void ExpectClientDrawsAsHost(const char* golden)
  {
    CFrame host;
    CFrame client;
    CopyArea(*m_host, host);
    CopyArea(*m_client, client);
    EXPECT_GT(LitPixels(client), 0) << "the client drew nothing of the host's parts";
    EXPECT_EQ(Bytes(client), Bytes(host)) << "the client's picture is not the host's";
    GoldenImage::CompareWithGolden(client, std::string(TAVREL_FIXTURES_DIR) + "/game/" + golden);
  }
  CEntityOrvaneTeamMember* HostMember(int index)
  {
    const auto& team = m_host->GetOrvaneSaveData().GetCurrentTeam();
    return index < static_cast<int>(team.size()) ? dynamic_cast<CEntityOrvaneTeamMember*>(team[index]) : nullptr;
  }
};

TEST_F(ClientDrawingTest, TheClientDrawsTheHostsMembersFromTheirNetworkState)
{
  ASSERT_NO_FATAL_FAILURE(StartKitLoopbackMission());
  ASSERT_EQ(m_host->GetOrvaneSaveData().GetCurrentTeam().size(), static_cast<std::size_t>(kKitMissionRoster));
  ASSERT_TRUE(m_client->GetOrvaneSaveData().GetCurrentTeam().empty()) << "the host owns the members";
  ASSERT_NE(m_client->GetActiveLayer(), nullptr);
  KitMissionFrames(2);
  EXPECT_EQ(CLayerSaveData::GetTemporaryPartCount(), static_cast<std::size_t>(kKitMissionRoster))
      << "the members of the last view received";
  ExpectClientDrawsAsHost("client_member.tga");
}

TEST_F(ClientDrawingTest, TheMembersOfTheLastViewGoWithTheWorld)
{
  ASSERT_NO_FATAL_FAILURE(StartKitLoopbackMission());
  KitMissionFrames(2);
  ASSERT_GT(CLayerSaveData::GetTemporaryPartCount(), 0u);
  m_client->ClearWorld(true);
  EXPECT_EQ(CLayerSaveData::GetTemporaryPartCount(), 0u) << "they would outlive the game";
}

TEST_F(ClientDrawingTest, TheClientDrawsTheWarpAndOverlayOfAQuellorOnAMember)
{
  ASSERT_NO_FATAL_FAILURE(StartKitLoopbackMission());
  CFrame before;
  CopyArea(*m_client, before);
  CSequence overlaySequence;
  overlaySequence.ResetProperties();
  for (std::uint32_t i = 0; i < 8; ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, 12, 12, 40 + i);
    overlaySequence.AddFrame(frame);
  }
  overlaySequence.SetFramesPerSecond(8.0f);
  ASSERT_TRUE(WriteCacheFile(&overlaySequence, "Cache/Sequences/Quellor.seq16"));
  const char* sequences[] = {"Quellor"};
  GetSequenceTable().SetEntries(sequences, 1);

  CEntityOrvaneTeamMember* member = HostMember(1);
  ASSERT_NE(member, nullptr);
  auto* quellor = new COrvaneQuellorEffectBehavior;
  quellor->ResetProperties();
  quellor->SetPropertyFromText("Warp Time", "2", nullptr);
  auto* warp = new CSimpleWarpEffect;
  warp->ResetProperties();
  quellor->SetWarpEffect(warp);
  auto* overlay = new CSimpleOverlayEffect;
  overlay->ResetProperties();
  overlay->SetPropertyFromText("Overlay Effect", "Quellor", nullptr);
  quellor->SetOverlay(overlay);
  ASSERT_TRUE(member->GetBehaviorStack().PushAccepted(member, quellor, 0));
  KitMissionFrames(10);
  ASSERT_TRUE(member->HasRenderEffect(warp));
  ASSERT_TRUE(member->HasRenderEffect(overlay));

  CFrame during;
  CopyArea(*m_client, during);
  EXPECT_NE(Bytes(during), Bytes(before)) << "the effects changed nothing the client drew";
  ExpectClientDrawsAsHost("client_quellor.tga");
}

} // namespace
