// The game's minimap over a host and a client joined in one process: the
// host's own player gets its layer's points copied, the client's player gets
// them in a message with its view; and the points of interest that the
// point-of-interest AI keeps in the game's list.

#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "ai/devices/MiniMapPointOfInterestAI.h"
#include "game/Orvane.h"
#include "kernel/map/LayerSaveData.h"
#include "world/LightningLayerPart.h"
#include "world/MinimapCache.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t kPlayer = 1u << 0;
constexpr std::uint32_t kEnemy = 1u << 1;

class MinimapGameTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::ListInterfaceMarkers();
    Kit::WriteEmptyMap("Test", 1024, 768);
    CLayerSaveData::SetNetworkGame(true);
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client));
    m_host->SetCharacterCategoryMasks(kPlayer, kEnemy);
    ASSERT_TRUE(m_host->StartNewGame(0, "Test", "$0,0", nullptr));
    ASSERT_TRUE(m_client->StartNewGame(0, "Test", "$0,0", nullptr));
  }

  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    CFileTest::TearDown();
  }

  // One frame of each machine: the client's step, the host's step and
  // draw, the client's draw.
  void Frame()
  {
    m_client->Update(kFrameStep);
    m_host->Update(kFrameStep);
    m_host->Render();
    m_client->Update(kFrameStep);
    m_client->Render();
  }

  CLayer& HostLayer() { return *m_host->GetActiveLayer(); }

  // A part with a plain position (its centre) stands in for a character:
  // the minimap goes by the category bits alone.
  void AddCharacter(float x, float y, std::uint32_t category)
  {
    auto* character = new CLightningLayerPart();
    character->ResetProperties();
    character->SetPosition(x, y);
    character->SetFlags(category);
    ASSERT_TRUE(HostLayer().AddPart(character));
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(MinimapGameTest, TheLocalPlayerGetsACopyAndTheOtherPlayerAMessage)
{
  // The map is 1024 x 768: a byte is a quarter of x and a third of y, near
  // enough (x x 256 / 1023).
  AddCharacter(512.0f, 384.0f, kPlayer);
  for (int i = 0; i < 3; ++i) {
    Frame();
  }
  const std::vector<std::uint8_t> expected = {128, 128, 1};
  EXPECT_EQ(m_host->GetRoles().GetMinimap().GetMinimapPoints(), expected);
  EXPECT_EQ(m_client->GetRoles().GetMinimap().GetMinimapPoints(), expected);
}

TEST_F(MinimapGameTest, WithoutCharactersOrEnemiesTheClientKeepsWhatItShowed)
{
  const std::vector<std::uint8_t> shown = {1, 2, 2};
  m_client->GetRoles().GetMinimap().SetMinimapPoints(shown.data(), shown.size());
  for (int i = 0; i < 3; ++i) {
    Frame();
  }
  EXPECT_EQ(m_client->GetRoles().GetMinimap().GetMinimapPoints(), shown);
  EXPECT_TRUE(m_host->GetRoles().GetMinimap().GetMinimapPoints().empty());
}

// A single game with a layer of its own and a lightning bolt as the owner: a
// part with a plain position whose centre is that position.
class PointOfInterestTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_game = std::make_unique<COrvane>();
    m_layer = new CLayer();
    m_layer->GetRecord().SetSize(1024, 768);
    m_game->AddLayer(m_layer);
    m_layerIndex = m_game->GetLayerIndex(m_layer);
    m_owner = new CLightningLayerPart();
    m_owner->ResetProperties();
    m_owner->SetPosition(100.0f, 200.0f);
    ASSERT_TRUE(m_layer->AddPart(m_owner));
    m_ai = new CMiniMapPointOfInterestAI();
    m_ai->ResetProperties();
  }

  void TearDown() override { m_game.reset(); }

  const std::vector<SFloatPair>& Points() const
  {
    return m_game->GetRoles().GetMinimap().GetPointsOfInterest(m_layerIndex);
  }

  std::unique_ptr<COrvane> m_game;
  CLayer* m_layer = nullptr;
  int m_layerIndex = -1;
  CLightningLayerPart* m_owner = nullptr;
  CMiniMapPointOfInterestAI* m_ai = nullptr;
};

TEST_F(PointOfInterestTest, BeginMakesTheOwnerUpdatedWhereverItIs)
{
  EXPECT_EQ(m_ai->GetLayerIndex(), CMiniMapPointOfInterestAI::kNoLayer);
  m_owner->AddAI(m_ai);
  m_ai->Begin(m_owner);
  EXPECT_EQ(m_ai->GetLayerIndex(), static_cast<std::uint32_t>(m_layerIndex));
  ASSERT_EQ(m_layer->GetRecord().GetMonitors().GetCount(), 1u);
}

TEST_F(PointOfInterestTest, AStillOwnerAddsItsPointOnce)
{
  m_owner->AddAI(m_ai);
  for (int i = 0; i < 4; ++i) {
    m_ai->Update(m_owner, kFrameStep);
  }
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_FLOAT_EQ(Points()[0].x, 100.0f);
  EXPECT_FLOAT_EQ(Points()[0].y, 200.0f);
  EXPECT_EQ(m_ai->GetLayerIndex(), static_cast<std::uint32_t>(m_layerIndex)) << "learnt in the first update";
}

TEST_F(PointOfInterestTest, TheMarkerFollowsItsOwnerAndGoesWithTheAI)
{
  m_owner->AddAI(m_ai);
  m_ai->Update(m_owner, kFrameStep);
  m_owner->SetPosition(300.0f, 50.0f);
  m_ai->Update(m_owner, kFrameStep);
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_FLOAT_EQ(Points()[0].x, 300.0f);
  EXPECT_FLOAT_EQ(Points()[0].y, 50.0f);
  m_owner->RemoveAndDeleteAI(m_ai);
  EXPECT_TRUE(Points().empty());
}

TEST_F(PointOfInterestTest, TheLayerIndexTravelsInTheAIsText)
{
  m_owner->AddAI(m_ai);
  m_ai->Begin(m_owner);
  CMiniMapPointOfInterestAI copy;
  ObjectFromText(&copy, ObjectToText(m_ai));
  EXPECT_EQ(copy.GetLayerIndex(), m_ai->GetLayerIndex());
  CMiniMapPointOfInterestAI fresh;
  fresh.ResetProperties();
  ObjectFromText(&copy, ObjectToText(&fresh));
  EXPECT_EQ(copy.GetLayerIndex(), CMiniMapPointOfInterestAI::kNoLayer);
}

} // namespace
