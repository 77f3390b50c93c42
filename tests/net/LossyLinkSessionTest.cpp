// Two sessions over a link that loses and delays datagrams, on a clock the
// test moves: the transport sends a lost datagram again, so the sessions see
// late messages in order; an outage longer than a player waits ends the game
// on both sides, the host's going on without the player.
#include "net/TransportNetSession.h"

#include "platform/NetTransport.h"

#include "kit/net/KitSessionListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The link between the two ends: every datagram is lost with the chance
// given, or always while the link is down, and sent again a resend time
// later; what comes through arrives after the delay, in order.
struct SLossyLink {
  static constexpr std::uint32_t kResendMs = 200;
  static constexpr int kLongestBackOff = 5;
  struct SInFlight {
    std::uint32_t due;
    SNetTransportEvent event;
  };

  std::uint32_t now = 0;
  double lossChance = 0.0;
  std::uint32_t delayMs = 0;
  std::uint32_t downFrom = 0;
  std::uint32_t downUntil = 0;
  std::mt19937 random{7};
  std::deque<SInFlight> toEnd[2];
  std::uint32_t lastDue[2] = {};

  bool IsDown(std::uint32_t at) const { return at >= downFrom && at < downUntil; }
  void Carry(int to, SNetTransportEvent event)
  {
    std::uint32_t sent = now;
    std::bernoulli_distribution lost(lossChance);
    // Each resend waits twice as long as the one before, up to a limit.
    for (int attempt = 0; IsDown(sent) || lost(random); ++attempt) {
      sent += kResendMs << std::min(attempt, kLongestBackOff);
    }
    // Reliable and ordered: nothing overtakes what was sent before it.
    lastDue[to] = std::max(lastDue[to], sent + delayMs);
    toEnd[to].push_back(SInFlight{lastDue[to], std::move(event)});
  }
};

// One end's transport; the other end is its only peer (handle 0).
class CLossyTransport : public CNetTransport
{
public:
  CLossyTransport(SLossyLink& link, int end) : m_link(link), m_end(end) {}
  ~CLossyTransport() override { Disconnect(0); }
  bool Send(int peer, const std::uint8_t* data, std::size_t size) override
  {
    if (peer != 0 || m_closed) {
      return false;
    }
    SNetTransportEvent event;
    event.kind = NetTransportReceived;
    event.peer = 0;
    event.bytes.assign(data, data + size);
    m_link.Carry(1 - m_end, std::move(event));
    return true;
  }
  bool Poll(SNetTransportEvent& event) override
  {
    std::deque<SLossyLink::SInFlight>& incoming = m_link.toEnd[m_end];
    if (m_closed || incoming.empty() || incoming.front().due > m_link.now) {
      return false;
    }
    event = std::move(incoming.front().event);
    incoming.pop_front();
    return true;
  }
  void Disconnect(int peer) override
  {
    if (peer == 0 && !m_closed) {
      m_closed = true;
      SNetTransportEvent event;
      event.kind = NetTransportDisconnected;
      event.peer = 0;
      m_link.Carry(1 - m_end, std::move(event));
    }
  }
  const char* GetLastErrorText() const override { return "the link is closed"; }

private:
  SLossyLink& m_link;
  int m_end;
  bool m_closed = false;
};

class LossyLinkSessionTest : public ::testing::Test
{
protected:
  static constexpr std::uint32_t kStepMs = 33;
  // What the client's game does after hearing nothing from the host this long.
  static constexpr std::uint32_t kClientLeavesAfterMs = 20000;

  void SetUp() override
  {
    m_host.SetClock([this] { return m_link.now; });
    m_client.SetClock([this] { return m_link.now; });
    ASSERT_TRUE(m_host.HostSession(std::make_unique<CLossyTransport>(m_link, 0), "Ada", "Game"));
    ASSERT_TRUE(m_client.JoinSession(std::make_unique<CLossyTransport>(m_link, 1), 0, "Bea"));
    // The host's transport reports the connection before the hello.
    SNetTransportEvent connected;
    connected.kind = NetTransportConnected;
    connected.peer = 0;
    m_link.toEnd[0].push_front(SLossyLink::SInFlight{0, connected});
    RunFor(1000);
    ASSERT_TRUE(m_host.IsSlotInUse(1));
  }
  // Both sides at thirty steps a second: each sends its step's packet and
  // takes what came; the client's game leaves after a long silence.
  void RunFor(std::uint32_t milliseconds)
  {
    const std::uint32_t end = m_link.now + milliseconds;
    while (m_link.now < end) {
      const Bytes step(120, 1);
      m_host.SendToSlot(step.data(), step.size(), 1);
      if (m_client.IsRunning()) {
        m_client.SendToSlot(step.data(), step.size(), 0);
      }
      const std::size_t heard = m_clientListener.received.size();
      m_host.ReceiveAll();
      m_client.ReceiveAll();
      if (m_clientListener.received.size() != heard) {
        m_clientHeardAt = m_link.now;
      }
      if (m_client.IsRunning() && m_link.now - m_clientHeardAt >= kClientLeavesAfterMs) {
        m_client.CloseSession();
        m_clientLeftAt = m_link.now;
      }
      m_link.now += kStepMs;
    }
  }

  SLossyLink m_link;
  Kit::CSessionListener m_hostListener;
  Kit::CSessionListener m_clientListener;
  CTransportNetSession m_host{&m_hostListener};
  CTransportNetSession m_client{&m_clientListener};
  std::uint32_t m_clientHeardAt = 0;
  std::uint32_t m_clientLeftAt = 0;
};

TEST_F(LossyLinkSessionTest, TenPercentLossAndATenthOfASecondsDelayPlayOn)
{
  m_link.lossChance = 0.1;
  m_link.delayMs = 100;
  const std::size_t before = m_hostListener.received.size();
  RunFor(120000);
  EXPECT_TRUE(m_host.IsSlotInUse(1));
  EXPECT_TRUE(m_client.IsRunning());
  EXPECT_TRUE(m_hostListener.left.empty());
  EXPECT_EQ(m_clientListener.hostLost, 0);
  // Every step's packet of the client came, late ones included.
  EXPECT_GE(m_hostListener.received.size() - before, 120u * 30u - 30u);
}

TEST_F(LossyLinkSessionTest, ATwentySecondOutageEndsTheGameOnBothSides)
{
  m_link.delayMs = 50;
  RunFor(5000);
  m_link.downFrom = m_link.now;
  m_link.downUntil = m_link.now + 20000;
  RunFor(60000);
  // The client gave up when its game did and left at once; the host freed
  // the slot within the time a killed player takes, and plays on.
  EXPECT_FALSE(m_client.IsRunning());
  EXPECT_GE(m_clientLeftAt, m_link.downFrom + kClientLeavesAfterMs - 1000);
  EXPECT_EQ(m_hostListener.left, std::vector<int>{1});
  EXPECT_FALSE(m_host.IsSlotInUse(1));
  EXPECT_TRUE(m_host.IsRunning());
}

TEST_F(LossyLinkSessionTest, AHostThatStaysSilentIsReportedOnTheClient)
{
  m_link.downFrom = m_link.now;
  m_link.downUntil = m_link.now + 3600000;
  m_host.CloseSession();
  const std::uint32_t closed = m_link.now;
  // A client with no game rule of its own: the session's watch alone.
  while (m_client.IsRunning() && m_link.now - closed < 60000) {
    m_client.ReceiveAll();
    m_link.now += kStepMs;
  }
  EXPECT_EQ(m_clientListener.hostLost, 1);
  EXPECT_LE(m_link.now - closed, CTransportNetSession::kSilentPeerMs + kStepMs);
}
} // namespace
