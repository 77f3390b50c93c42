// Both directions' numbering: the golden index-to-class tables of the
// registration sequence both machines run, and what the numbers mean on
// receipt.

#include "entities/EntityAnimatedViewArea.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/map/ModelRenderEffect.h"
#include "net/NetPacket.h"
#include "world/LayerGameMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Pins which number each message type has in the two packets of a player record, since a type
// travels as its number and both machines must agree on it. The fixture's game makes record 0, and
// the tests compare its registrations with two tables of names, then with the numbers written and
// read back. Positions in the tables count from zero and are the numbers themselves. The last test
// sends commands through two records and pumps them through the game.
int TypeNumberOn(CNetPacket& packet, CNetMessage& message)
{
  // The packet must be empty before the write, or byte 0 would belong to an earlier message
  // instead of this type.
  packet.Reset();
  packet.WriteMessageType(&message);
  // -1 stands for a write that left no bytes; no byte value equals it, so an expected type number
  // cannot match by accident.
  const int number = packet.GetBytes().empty() ? -1 : packet.GetBytes()[0];
  // The packet is the record's own, so the probe's bytes are cleared before anything else reads or
  // writes it.
  packet.Reset();
  return number;
}

// Lists the registered names in number order, so a name's place in the result is its type number.
std::vector<std::string> NamesOf(const CNetPacket& packet)
{
  std::vector<std::string> names;
  for (std::size_t i = 0; i < packet.GetMessageTypeCount(); ++i) {
    CNetMessage* message = packet.GetMessageTypeAt(i);
    // An empty slot still takes a place in the list; leaving it out would shift every later name
    // to a wrong number.
    names.push_back(message != nullptr ? message->GetName() : "(none)");
  }
  return names;
}

// The order is the contract: a line inserted or removed here moves the number of everything after
// it. The numbers run from 0 for CEntityBase to 72 for CRestartMapMessage. Two names appear twice
// on purpose, CChatToClientMessage at 32 and 62 and the projectile weapon's item state at 50 and
// 58.
const std::vector<std::string> kHostToPlayer = {
    "CEntityBase network create",
    "CEntityAnimated network create",
    "CEntityAnimatedLine network create",
    "CLayerViewMessage",
    "CLightningLayerPart network create",
    "CEntityOverlayWalking network create",
    "CPartFlagsMessage",
    "CLayerReadyQueryMessage",
    "CPositionalSoundMessage",
    "CTerrainRefreshMessage",
    "CPlayVoiceMessage",
    "CNetPlayerListMessage",
    "CEntityOrvaneTeamMember network create",
    "CSimpleWarpEffect network create",
    "CSimpleOverlayEffect network create",
    "CModelRenderEffect network create",
    "CEntityAnimatedViewArea network create",
    "CSetCursorMessage",
    "CSelectionBoxMessage",
    "CInventoryListMessage",
    "CSetCurrentItemMessage",
    "CCloseMessageWindowMessage",
    "CTeamBarFlagsMessage",
    "CPreloadMemberMessage",
    "CForgetPreloadedMemberMessage",
    "CTeamInfoFlagMessage",
    "CTeamInfoValueMessage",
    "CLoadMapMessage",
    "CSwitchMapMessage",
    "CGameEventMessage",
    "CObjectiveLineMessage",
    "CMenuTextMessage",
    "CChatToClientMessage",
    "CReadyQueryMessage",
    "CPreloadMemberDataMessage",
    "CStartMissionMessage",
    "CPreloadTeamMessage",
    "CMemberResponseMessage",
    "CTeamInfoVoiceMessage",
    "CSetGameValueMessage",
    "CSetGameFlagMessage",
    "CVisionStateMessage",
    "CRefreshInventoryBarMessage",
    "CNoiseDebugMessage",
    "CMinimapMarkersMessage",
    "COmnivexTextMessage",
    "CButtonStateMessage",
    "CMinimapPointsMessage",
    "COrvaneInventoryItem item state",
    "COrvaneCountInventoryItem item state",
    "COrvaneProjectileWeaponInventoryItem item state",
    "COrvaneRemoteWeaponInventoryItem item state",
    "COrvaneHandWeaponInventoryItem item state",
    "COrvaneChargeInventoryItem item state",
    "COrvaneInvisBandInventoryItem item state",
    "COrvanePsycheControllerInventoryItem item state",
    "COrvanePsycheDisplacementInventoryItem item state",
    "COrvaneEnergyWeaponInventoryItem item state",
    "COrvaneProjectileWeaponInventoryItem item state",
    "COrvaneRemoteMineInventoryItem item state",
    "CLobbySelectMissionMessage",
    "CLobbyStartMessage",
    "CChatToClientMessage",
    "CLobbyCountdownMessage",
    "CLobbyStateMessage",
    "CEndBriefingMessage",
    "CDebriefingEndMessage",
    "CDebriefingStatusQueryMessage",
    "CEndGameCloseMessage",
    "CTeamChosenMessage",
    "CTeamAddMemberMessage",
    "CTeamRemoveMemberMessage",
    "CRestartMapMessage",
};

// Numbered apart from the other direction, from 0 to 31, so the same number means another type
// here: 21 is CChatMessage, but CCloseMessageWindowMessage towards the player. CChatMessage comes
// again at 30.
const std::vector<std::string> kPlayerToHost = {
    "CViewRequestMessage",
    "CLayerReadyMessage",
    "CInputFlagsMessage",
    "CPlayerReadyMessage",
    "CMouseMoveMessage",
    "CMouseButtonMessage",
    "CSelectItemMessage",
    "CMemberOrderMessage",
    "CSelectEntireTeamMessage",
    "CStoreSelectionGroupMessage",
    "CRecallSelectionGroupMessage",
    "CSetMovementModeMessage",
    "CSelectedItemActionMessage",
    "CSetWeaponSettingMessage",
    "CSetWeaponOverloadMessage",
    "CCenterOnMemberMessage",
    "CRequestPendingMessage",
    "CSetViewCenterMessage",
    "CRequestObjectivesMessage",
    "CJumpViewMessage",
    "CJumpToControlledMessage",
    "CChatMessage",
    "CMemberClickMessage",
    "CTeamBarHoverMessage",
    "CSetVisionStateMessage",
    "CSetScrollKeysMessage",
    "CToggleVisionConeMessage",
    "CDestroyByNameMessage",
    "CCancelOrdersMessage",
    "CSetViewRefreshMessage",
    "CChatMessage",
    "CDebriefingReadyMessage",
};

class GameNetMessages : public ::testing::Test
{
protected:
  COrvane m_game;
  // Initialised from m_game, so it must stay declared after it. The reference is still used once a
  // second player has been added.
  CPlayerViewRecord& m_record = *m_game.GetPlayerViewTable()->AddPlayer(0);
};

TEST_F(GameNetMessages, BothDirectionsFollowTheGoldenTables)
{
  // The counts are fixed apart from the lists, so adding a type to both the registration and a
  // list still fails until the count is changed knowingly.
  ASSERT_EQ(kHostToPlayer.size(), 73u);
  ASSERT_EQ(kPlayerToHost.size(), 32u);
  EXPECT_EQ(NamesOf(m_record.hostToPlayer), kHostToPlayer);
  EXPECT_EQ(NamesOf(m_record.playerToHost), kPlayerToHost);
}

TEST_F(GameNetMessages, ARecordMadeLaterGetsTheSameNumbering)
{
  CPlayerViewRecord& joined = *m_game.GetPlayerViewTable()->AddPlayer(1);
  for (std::size_t i = 0; i < kHostToPlayer.size(); ++i) {
    // Compares the message objects themselves, not their names: both records must point to the
    // same instances under the same number.
    EXPECT_EQ(joined.hostToPlayer.GetMessageTypeAt(i), m_record.hostToPlayer.GetMessageTypeAt(i)) << i;
  }
  for (std::size_t i = 0; i < kPlayerToHost.size(); ++i) {
    EXPECT_EQ(joined.playerToHost.GetMessageTypeAt(i), m_record.playerToHost.GetMessageTypeAt(i)) << i;
  }
}

TEST_F(GameNetMessages, TheModuleCreateMessagesTakeTypesThirteenToSixteen)
{
  // These numbers come from actually writing each type, so they check the lookup from object to
  // number, where the golden tables check the one from number to object.
  EXPECT_EQ(TypeNumberOn(m_record.hostToPlayer, CSimpleWarpEffect::GetNetMessage()), 13);
  EXPECT_EQ(TypeNumberOn(m_record.hostToPlayer, CSimpleOverlayEffect::GetNetMessage()), 14);
  EXPECT_EQ(TypeNumberOn(m_record.hostToPlayer, CModelRenderEffect::GetNetMessage()), 15);
  EXPECT_EQ(TypeNumberOn(m_record.hostToPlayer, CEntityAnimatedViewArea::GetCreateMessage()), 16);
}

// Three objects are registered twice: each is written under its lower
// number and understood under both.
TEST_F(GameNetMessages, ATwiceRegisteredTypeIsWrittenLowAndReadUnderBoth)
{
  // The pairs are the repeated names of the two tables: 32 and 62 are CChatToClientMessage, 50 and
  // 58 the projectile weapon's item state, 21 and 30 CChatMessage.
  const struct {
    CNetPacket* packet;
    std::size_t low;
    std::size_t high;
  } cases[] = {
      {&m_record.hostToPlayer, 32, 62},
      {&m_record.hostToPlayer, 50, 58},
      {&m_record.playerToHost, 21, 30},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.low);
    CNetMessage* message = entry.packet->GetMessageTypeAt(entry.low);
    ASSERT_NE(message, nullptr);
    // The same object has to sit in both slots; two objects that merely share a name would fail
    // here.
    EXPECT_EQ(entry.packet->GetMessageTypeAt(entry.high), message);
    EXPECT_EQ(TypeNumberOn(*entry.packet, *message), static_cast<int>(entry.low));
    // The bytes are built by hand because writing the message gives the lower number: only so can
    // 62, 58 or 30 come first in the packet.
    const std::uint8_t wire[] = {static_cast<std::uint8_t>(entry.high), 2, 0, 'h', 'i'};
    entry.packet->SetBytes(wire, sizeof wire);
    EXPECT_EQ(entry.packet->ReadMessageType(), message) << "the higher number dispatches to the same type";
    // The bytes after the type are not wanted, and the first two cases share one packet, so it is
    // emptied for the next case.
    entry.packet->Reset();
  }
}

// On the host, the local player's commands go through record 0's packet and
// run with index 0 exactly as a client's run with its record's index.
TEST_F(GameNetMessages, TheHostsOwnCommandsRunAsRecordZero)
{
  CPlayerViewTable& table = *m_game.GetPlayerViewTable();
  // Network id 7 lands at index 1, so the id and the index differ and a mix-up of the two would
  // show.
  table.AddPlayer(7);
  // The two records get different values, 4 and 2, so a command run for the wrong index cannot
  // pass unnoticed.
  CLayerGame::SendIntMessage(GetInputFlagsMessage(), table.GetAt(0)->playerToHost, 4);
  CLayerGame::SendIntMessage(GetInputFlagsMessage(), table.GetAt(1)->playerToHost, 2);
  m_game.PumpNetworkInput();
  EXPECT_EQ(table.GetAt(0)->inputFlags, 4);
  EXPECT_EQ(table.GetAt(1)->inputFlags, 2);
  // Length 0 shows that one pump used up both packets; bytes left behind could be run again by the
  // next one.
  EXPECT_EQ(table.GetAt(0)->playerToHost.GetLength(), 0u);
  EXPECT_EQ(table.GetAt(1)->playerToHost.GetLength(), 0u);
}

} // namespace
