#pragma once
// CHostReportMessage: the base of the host's reports to a player,
// host-to-player messages 17 to 47, each in its own file pair (and, apart
// from them: CGameEventMessage,
// COmnivexTextMessage and, in net/, the objective-line, menu-text,
// ready-query, noise and minimap-point messages). The host writes them into
// the player's host-to-player packet, its own player's included; the player's
// game takes them only from the host, checks every index and count against
// what it holds and the bytes left, and calls one operation of
// IHostReportHandler. A message whose values are out of range is read whole
// and ignored; one cut short fails and drops the rest of the packet.
//
// Each writer answers whether it wrote; a packet that does not know the type
// gets nothing.
//
// Only the host's reports are applied.

#include "game/messages/HostReportHandler.h"
#include "net/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CHostReportMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override;

protected:
  // Reads the payload and applies it; false when it was cut short. The
  // handler is null when nothing is to be applied.
  virtual bool ReadAndApply(CNetPacket& packet, IHostReportHandler* handler) = 0;
  bool WriteType(CNetPacket& packet) const;

  // The checks and readers the reports share.
  static bool IsRosterMember(IHostReportHandler& handler, int member);
  static bool IsItemDefinition(IHostReportHandler& handler, int definition);
  // Item definition bytes: 255 is none, anything else must be a definition.
  static bool ReadOptionalDefinition(IHostReportHandler& handler, std::uint8_t value, int& definition);
  // A count read from a peer: false when the count is negative or its items
  // (itemSize bytes each) cannot all be in the bytes left.
  static bool FitsInPacket(const CNetPacket& packet, std::int64_t count, std::size_t itemSize);
  // The printable characters of a received text, at most maxLength of them.
  static std::string CleanText(const char* text, std::size_t maxLength);
};
