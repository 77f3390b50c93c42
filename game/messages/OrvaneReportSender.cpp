/*
 * Passes the live state's reports on to the game's roles, where the player index is resolved and
 * packets are written; only the vision state is written to the player's packet right here.
 */
#include "game/messages/OrvaneReportSender.h"

#include "game/Orvane.h"
#include "game/messages/VisionStateMessage.h"
#include "net/NetPacket.h"

void COrvaneReportSender::SendTeamBarFlags(std::uint8_t selected, std::uint8_t marked, int player)
{
  m_game.GetRoles().GetNetMessages().SendTeamBarFlags(selected, marked, player);
}

void COrvaneReportSender::RefreshMoveStateDisplay(int player)
{
  m_game.GetRoles().GetNetMessages().RefreshMoveStateDisplay(player);
}

void COrvaneReportSender::SendMemberDamage(int teamMember, float amount, bool show, int player)
{
  m_game.GetRoles().GetNetMessages().SendMemberDamage(teamMember, amount, show, player);
}

void COrvaneReportSender::RefreshSelection(int player)
{
  m_game.GetRoles().GetPlayers().RefreshSelection(player);
}

void COrvaneReportSender::SendVisionState(std::uint32_t state, int player)
{
  if (CNetPacket* packet = m_game.GetPacketToPlayer(player)) {
    // The state travels as one byte, so values must stay within 0 to 255.
    CVisionStateMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(state));
  }
}
