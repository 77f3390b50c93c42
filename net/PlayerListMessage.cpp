#include "net/PlayerListMessage.h"

#include "core/GameApplication.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <vector>

namespace
{

// An int32 count, then one int32 id per player.
class CPlayerListMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint32_t count = 0;
    if (!packet.ReadInt(count) || count > CNetSession::kSlotCount) {
      return false;
    }
    std::vector<std::int32_t> ids;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t id = 0;
      if (!packet.ReadInt(id)) {
        return false;
      }
      ids.push_back(static_cast<std::int32_t>(id));
    }
    CGameApplication* application = GetApplication();
    if (CNetSession* session = application != nullptr ? application->GetNetSession() : nullptr) {
      session->SetPlayerIds(std::move(ids));
    }
    return true;
  }
};

CPlayerListMessage g_playerListMessage;

} // namespace

void RegisterPlayerListMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&g_playerListMessage);
}

void WritePlayerListMessage(CNetPacket& packet, const CNetSession& session)
{
  const auto& ids = session.GetPlayerIds();
  const std::size_t count = ids.size() < CNetSession::kSlotCount ? ids.size() : CNetSession::kSlotCount;
  packet.WriteMessageType(&g_playerListMessage);
  packet.WriteInt(static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    packet.WriteInt(static_cast<std::uint32_t>(ids[i]));
  }
}
