// A joined peer that sends what no player sends, over the real transport on
// 127.0.0.1: damaged messages, messages too large, a flood. The host drops
// it after a bounded number of refused messages, logs each kind once, and
// its memory stays near what it was.
#include "net/EnetNetSession.h"

#include "platform/EnetTransport.h"

#include "kit/net/KitHostPump.h"
#include "kit/net/KitSessionListener.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAVREL_TEST_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TAVREL_TEST_HAS_SANITIZER 1
#endif
#endif

#ifndef TAVREL_TEST_HAS_SANITIZER
#include <malloc.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifdef TAVREL_TEST_HAS_SANITIZER
// The sanitizers' runtimes export this; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
using Bytes = std::vector<std::uint8_t>;
constexpr auto kDeadline = std::chrono::seconds(30);
// A type number no message has, as the game's dispatch sees it.
constexpr std::uint8_t kNoSuchType = 0xFF;

// The host's side as the game is: a message it cannot read is reported to
// the session against its sender.
class CRefusingListener : public Kit::CSessionListener
{
public:
  void ReceivePacket(CNetSession& session, int slot, const std::uint8_t* data, std::size_t size) override
  {
    ++passedOn;
    if (size > 0 && data[0] == kNoSuchType) {
      session.RefusePlayer(slot, NetRefusalMalformed);
    }
  }
  int passedOn = 0;
};

// The bytes the host holds, not its resident pages: the sanitizers keep freed
// blocks aside (a quarantine of up to hundreds of megabytes) and the C library
// keeps freed pages mapped, so a host that refuses a flood and frees each
// message still grows in pages. What it keeps is what the test is about.
long LiveHeapKilobytes()
{
#ifdef TAVREL_TEST_HAS_SANITIZER
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

class HostilePeerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_host.SetListenAddress("127.0.0.1");
    m_host.SetGamePort(0);
    m_host.SetDiscoveryPort(0);
    ASSERT_TRUE(m_host.HostSession("Hostess", "Evening game"));
    std::string error;
    {
      CKitHostPump pump(m_host);
      m_peer = CEnetTransport::Connect("127.0.0.1", m_host.GetBoundGamePort(), 3000, m_hostPeer, error);
    }
    ASSERT_NE(m_peer, nullptr) << error;
    Bytes hello;
    CTransportNetSession::WriteHello(hello, "Mallory");
    ASSERT_TRUE(m_peer->Send(m_hostPeer, hello.data(), hello.size()));
    ASSERT_TRUE(PumpUntil([this] { return m_host.IsSlotInUse(1); }));
  }
  bool PumpUntil(const std::function<bool()>& done)
  {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      m_host.ReceiveAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Sends the message again and again, the host taking what came between
  // sends, until the host has dropped the peer or the count is reached.
  void SendUntilDropped(const Bytes& message, int count)
  {
    for (int i = 0; i < count && m_host.IsSlotInUse(1); ++i) {
      m_peer->Send(m_hostPeer, message.data(), message.size());
      if (i % 64 == 0) {
        m_host.ReceiveAll();
      }
    }
    m_peer->Flush();
    PumpUntil([this] { return !m_host.IsSlotInUse(1); });
  }

  CRefusingListener m_listener;
  CEnetNetSession m_host{&m_listener};
  std::unique_ptr<CEnetTransport> m_peer;
  int m_hostPeer = -1;
};

TEST_F(HostilePeerTest, EachKindOfRefusedMessageDropsThePeerAndIsLoggedOnce)
{
  struct SCase {
    const char* kind;
    Bytes message;
    int count;
    int mostPassedOn;
    const char* logged;
  };
  const SCase cases[] = {
      {"damaged", Bytes(16, kNoSuchType), 100000, CTransportNetSession::kMaxRefusals + 1, "a damaged message"},
      {"too large", Bytes(CTransportNetSession::kMaxPlayerMessageBytes + 1, 1), 1000, 0, "a message too large"},
      {"flood", Bytes(8, 1), 1000000,
       static_cast<int>(CTransportNetSession::kPlayerByteBudget / CTransportNetSession::kMessageCost) + 4096,
       "messages faster than any player"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.kind);
    if (!m_host.IsSlotInUse(1)) {
      m_peer.reset();
      m_host.CloseSession();
      m_listener = CRefusingListener{};
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    testing::internal::CaptureStderr();
    SendUntilDropped(c.message, c.count);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m_host.IsSlotInUse(1)) << "dropped";
    EXPECT_EQ(m_listener.left, std::vector<int>{1});
    EXPECT_LE(m_listener.passedOn, c.mostPassedOn);
    EXPECT_TRUE(m_host.IsRunning()) << "the host plays on";
    const std::size_t first = log.find(c.logged);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(c.logged, first + 1), std::string::npos) << "logged once: " << log;
  }
}

// The peer in a program of its own, so that only the host's memory is
// measured: first a player's steps, faster than any game sends them, then a flood.
// The peer's process is made before the host starts its service thread: a
// child forked beside a running thread can find a lock of the allocator held
// for ever, and then never connects.
TEST(HostilePeerMemoryTest, AFloodingPeerLeavesTheHostsMemoryNearItsNormalPlay)
{
  int portPipe[2] = {-1, -1};
  ASSERT_EQ(pipe(portPipe), 0);
  constexpr int kNormalSteps = 150;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(portPipe[1]);
    std::uint16_t port = 0;
    if (read(portPipe[0], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
      _exit(3);
    }
    std::string error;
    int hostPeer = -1;
    std::unique_ptr<CEnetTransport> peer = CEnetTransport::Connect("127.0.0.1", port, 5000, hostPeer, error);
    if (!peer) {
      _exit(2);
    }
    Bytes hello;
    CTransportNetSession::WriteHello(hello, "Mallory");
    peer->Send(hostPeer, hello.data(), hello.size());
    const Bytes step(100, 1);
    for (int i = 0; i < kNormalSteps; ++i) {
      peer->Send(hostPeer, step.data(), step.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Bytes flood(8, 1);
    SNetTransportEvent event;
    for (int i = 0; i < 2000000; ++i) {
      if (!peer->Send(hostPeer, flood.data(), flood.size())) {
        break;
      }
      while (peer->Poll(event)) {
      }
    }
    _exit(0);
  }
  close(portPipe[0]);
  CRefusingListener listener;
  CEnetNetSession host(&listener);
  host.SetListenAddress("127.0.0.1");
  host.SetGamePort(0);
  host.SetDiscoveryPort(0);
  const bool hosting = host.HostSession("Hostess", "Evening game");
  const std::uint16_t port = hosting ? host.GetBoundGamePort() : 0;
  const bool told = write(portPipe[1], &port, sizeof port) == static_cast<ssize_t>(sizeof port);
  close(portPipe[1]);
  if (!hosting || !told) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "hosting " << hosting << ", port told to the peer " << told;
  }
  long normal = 0;
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    host.ReceiveAll();
    if (listener.passedOn >= kNormalSteps && normal == 0) {
      normal = LiveHeapKilobytes();
    }
    if (!listener.left.empty()) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const long flooded = LiveHeapKilobytes();
  int status = -1;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  EXPECT_EQ(listener.left, std::vector<int>{1}) << "dropped";
  ASSERT_GT(normal, 0);
  // A few megabytes at most: ENet's own buffers for the peer; a host that
  // kept what it refused held tens of megabytes here.
  constexpr long kFewMegabytes = 8 * 1024;
  EXPECT_LT(flooded - normal, kFewMegabytes) << normal << " kB held in normal play, " << flooded << " kB flooded";
}
} // namespace
