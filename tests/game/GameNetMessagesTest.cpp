// The game's own host-to-player message types follow the layer game's.

#include "entities/EntityAnimatedViewArea.h"
#include "game/GameEventMessage.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/ModelRenderEffect.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"
#include "world/SimpleOverlayEffect.h"
#include "world/SimpleWarpEffect.h"

#include <gtest/gtest.h>

namespace
{

int TypeNumberOn(CNetPacket& packet, CNetMessage& message)
{
  packet.Reset();
  packet.WriteMessageType(&message);
  const int number = packet.GetBytes().empty() ? -1 : packet.GetBytes()[0];
  packet.Reset();
  return number;
}

TEST(GameNetMessages, TheEffectAndViewAreaCreateMessagesTakeTypesThirteenToSixteen)
{
  COrvane game;
  CPlayerViewRecord& record = *game.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CSimpleWarpEffect::GetNetMessage()), 13);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CSimpleOverlayEffect::GetNetMessage()), 14);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CModelRenderEffect::GetNetMessage()), 15);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CEntityAnimatedViewArea::GetCreateMessage()), 16);
}

TEST(GameNetMessages, TheMinimapPointsFollowTheCreateMessages)
{
  COrvane game;
  CPlayerViewRecord& record = *game.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CMinimapPointsMessage::GetInstance()), 17);
}

TEST(GameNetMessages, TheListeningDisplayFollowsTheMinimapPoints)
{
  COrvane game;
  CPlayerViewRecord& record = *game.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CNoiseDebugMessage::GetInstance()), 18);
}

TEST(GameNetMessages, TheGameEventsFollowTheListeningDisplay)
{
  COrvane game;
  CPlayerViewRecord& record = *game.GetPlayerViewTable()->AddPlayer(0);
  EXPECT_EQ(TypeNumberOn(record.hostToPlayer, CGameEventMessage::GetInstance()), 19);
}

} // namespace
