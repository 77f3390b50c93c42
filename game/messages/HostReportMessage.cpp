/*
 * Holds the one report handler and the steps the host reports share. Receive lets the derived
 * class read its payload, and passes it the handler only if the host sent the message. The static
 * checks let those classes test received values before they use them.
 */
#include "game/messages/HostReportMessage.h"

#include "net/NetSession.h"

namespace
{
// Not owned: nothing here deletes it, so it must stay alive until another handler or null is set.
IHostReportHandler* g_reportHandler = nullptr;
} // namespace

void SetHostReportHandler(IHostReportHandler* handler)
{
  g_reportHandler = handler;
}

IHostReportHandler* GetHostReportHandler()
{
  return g_reportHandler;
}

bool CHostReportMessage::Receive(CNetPacket& packet, int player)
{
  const bool fromHost = player == CNetSession::kHostId;
  const bool read = ReadAndApply(packet, fromHost ? GetHostReportHandler() : nullptr);
  return read && fromHost;
}

bool CHostReportMessage::WriteType(CNetPacket& packet) const
{
  return packet.WriteMessage(this);
}

bool CHostReportMessage::IsRosterMember(IHostReportHandler& handler, int member)
{
  return member >= 0 && member < handler.GetRosterSize();
}

bool CHostReportMessage::IsItemDefinition(IHostReportHandler& handler, int definition)
{
  return definition >= 0 && definition < handler.GetItemDefinitionCount();
}

bool CHostReportMessage::ReadOptionalDefinition(IHostReportHandler& handler, std::uint8_t value, int& definition)
{
  // 255 becomes -1 and passes; 7 stays 7 and passes only with at least eight definitions.
  definition = value == 255 ? -1 : value;
  return definition == -1 || IsItemDefinition(handler, definition);
}

bool CHostReportMessage::FitsInPacket(const CNetPacket& packet, std::int64_t count, std::size_t itemSize)
{
  const std::size_t left = packet.GetLength() - packet.GetReadPosition();
  // Dividing avoids the overflow that count * itemSize could cause. With 10 bytes left and items
  // of 3, up to 3 fit. itemSize must not be zero.
  return count >= 0 && static_cast<std::uint64_t>(count) <= left / itemSize;
}

std::string CHostReportMessage::CleanText(const char* text, std::size_t maxLength)
{
  std::string clean;
  for (const char* c = text; *c != '\0' && clean.size() < maxLength; ++c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would be
    // dropped.
    if (static_cast<unsigned char>(*c) >= 32 && *c != 127) {
      clean.push_back(*c);
    }
  }
  return clean;
}
