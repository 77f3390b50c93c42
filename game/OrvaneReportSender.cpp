/*
 * Writes a player's vision state into the packet bound for that player, or nothing if there is
 * none; it travels as one byte, so only 0 to 255 arrive unchanged.
 */
#include "game/OrvaneReportSender.h"

#include "game/HostReportMessages.h"
#include "net/NetPacket.h"
#include "world/LayerGame.h"

void COrvaneReportSender::SendTeamBarFlags(std::uint8_t, std::uint8_t, int) {}

void COrvaneReportSender::RefreshMoveStateDisplay(int) {}

void COrvaneReportSender::SendMemberDamage(int, float, bool, int) {}

void COrvaneReportSender::SendVisionState(std::uint32_t state, int player)
{
  if (CNetPacket* packet = m_game.GetPacketToPlayer(player)) {
    CVisionStateMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(state));
  }
}
