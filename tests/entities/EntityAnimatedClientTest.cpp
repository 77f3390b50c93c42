// The per-player entity as each player's view receives it: a host with two
// player records writes it into both, keeps its own record's messages and
// sends the other player's over the in-process session.

#include "kit/entities/EntityTestSupport.h"

#include "entities/EntityAnimatedClient.h"
#include "kernel/PlayerViewTable.h"
#include "net/LastCreatedPart.h"
#include "net/LoopbackNetSession.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{

using namespace EntityTest;

// Stands for "no entity arrived" and lies outside the model indices used in the cases, so it
// cannot be mistaken for one.
constexpr int kNotReceived = -99;

// Two sessions in one process play host and client. The host's table has a record for itself and
// one for the client, while the client's table has a single record, for the host.
class EntityAnimatedClientTest : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    // The sessions are joined first, because the client's id is used as the key of the host's
    // second record.
    ASSERT_TRUE(CLoopbackNetSession::Join(m_hostSession, m_clientSession));
    m_hostTable.AddPlayer(0);
    m_hostTable.AddPlayer(m_clientSession.GetLocalId());
    m_clientTable.AddPlayer(0);
    // Sender and receiver must know the message alike, so it is registered on both of the host's
    // packets and on the packet the client reads from.
    for (int i = 0; i < 2; ++i) {
      CEntityAnimated::RegisterNetMessage(m_hostTable.GetAt(i)->hostToPlayer);
    }
    CEntityAnimated::RegisterNetMessage(m_clientTable.GetAt(0)->hostToPlayer);
  }

  // The model index each player's view received (kNotReceived when the
  // view holds no entity), as the host writes its views: record 0 is read
  // on the host itself, record 1 travels to the client.
  std::array<int, 2> WriteViews(CEntityAnimated& entity)
  {
    std::array<int, 2> received{};
    // The receiving index is set before each write because the entity chooses by it whether to
    // send its own model, the remote one or nothing.
    for (int i = 0; i < 2; ++i) {
      SetReceivingPlayerIndex(i);
      entity.WriteNetState(m_hostTable.GetAt(i)->hostToPlayer, true);
    }
    received[0] = Dispatch(m_hostTable.GetAt(0)->hostToPlayer);
    // The second record's packet crosses the session and lands in the client's packet for player
    // 0, the host, from which it is then read.
    m_hostSession.SendPacket(m_hostTable.GetAt(1)->hostToPlayer, m_clientSession.GetLocalId());
    m_clientSession.ReceiveAll();
    received[1] = Dispatch(m_clientTable.GetAt(0)->hostToPlayer);
    return received;
  }

  // Reads one packet and returns the model index of the entity it created. The reset empties the
  // packet for the next case, and the part taken over is deleted on return.
  static int Dispatch(CNetPacket& packet)
  {
    packet.ReadAndDispatch(0);
    packet.Reset();
    std::unique_ptr<CPersistentObject> part(TakeLastCreatedPart());
    auto* entity = dynamic_cast<CEntityAnimated*>(part.get());
    return entity != nullptr ? entity->GetModelIndex() : kNotReceived;
  }

  CPlayerViewTable m_hostTable{nullptr};
  // Declared ahead of the client session, which keeps a pointer to it; members are destroyed in
  // reverse order, so the table outlives the session.
  CPlayerViewTable m_clientTable{nullptr};
  CLoopbackNetSession m_hostSession{nullptr};
  CLoopbackNetSession m_clientSession{&m_clientTable};
};

TEST_F(EntityAnimatedClientTest, EachPlayersViewHoldsWhatTheOwnerAndTheRemoteModelDecide)
{
  struct SCase {
    const char* name;
    int owner;
    int remoteModel;
    std::array<int, 2> received;
  };
  // With an owner and remote model 0, the other player gets nothing; a nonzero remote model is
  // what the other player receives instead.
  const SCase cases[] = {
      {"no owner: the same state for every view", CEntityAnimatedClient::kNoOwner, 0, {kCrate, kCrate}},
      {"owner without remote model: only the owner's view", 0, 0, {kCrate, kNotReceived}},
      {"owner is the other player", 1, 0, {kNotReceived, kCrate}},
      {"remote model: the others receive its index", 0, kWalker, {kCrate, kWalker}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityAnimatedClient entity;
    entity.ResetProperties();
    entity.SetModel(kCrate);
    entity.SetOwnerPlayer(c.owner);
    entity.SetRemotePlayerModel(c.remoteModel);
    EXPECT_EQ(WriteViews(entity), c.received);
    // The remote model replaces the index only in what is sent; the host's entity keeps its own.
    EXPECT_EQ(entity.GetModelIndex(), kCrate);
  }
}

TEST_F(EntityAnimatedClientTest, TheRemoteModelIsAPropertyNamingATableEntry)
{
  CEntityAnimatedClient entity;
  entity.ResetProperties();
  EXPECT_EQ(entity.GetOwnerPlayer(), CEntityAnimatedClient::kNoOwner);
  EXPECT_EQ(entity.GetRemotePlayerModel(), 0);
  entity.SetPropertyFromText("Remote Player Model", "Walker", nullptr);
  EXPECT_EQ(entity.GetRemotePlayerModel(), kWalker);
  // Setting the property only stores the index found by name. The model itself is loaded by
  // AfterLoad, so the entry has no object until then.
  EXPECT_EQ(GetModelTable().GetEntryRecord(kWalker).object, nullptr);
  entity.AfterLoad();
  EXPECT_NE(GetModelTable().GetEntryRecord(kWalker).object, nullptr);
}

} // namespace
