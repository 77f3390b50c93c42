#pragma once
// A client's end of the in-process session for the tests of what a part's
// state becomes on the other side: Receive sends a packet from a host to a
// client joined to it, as a game does, and gathers what the client's session
// handed over into one packet. The test registers on that packet the
// messages the client knows, then dispatches it.
//
//   Kit::CLoopbackInbox inbox;
//   CEntityBase::RegisterNetMessage(inbox.packet);
//   ASSERT_TRUE(inbox.Receive(sent));
//   ASSERT_TRUE(inbox.packet.ReadAndDispatch(0));

#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <cstddef>
#include <cstdint>

namespace Kit
{

class CLoopbackInbox : public INetSessionReceiver
{
public:
  void ReceivePacket(CNetSession&, int, const std::uint8_t* data, std::size_t size) override
  {
    packet.AppendBytes(data, size);
  }
  void OnHostLost() override {}

  // False when the host and the client could not join.
  bool Receive(CNetPacket& sent)
  {
    CLoopbackNetSession host(nullptr);
    CLoopbackNetSession client(this);
    if (!CLoopbackNetSession::Join(host, client)) {
      return false;
    }
    host.SendPacket(sent, client.GetLocalId());
    client.ReceiveAll();
    return true;
  }

  CNetPacket packet;
};

} // namespace Kit
