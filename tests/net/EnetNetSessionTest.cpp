// The session over UDP on 127.0.0.1: the connection kind, discovery (also
// as a Python socket sees it), hosting, joining, the player list, data both
// ways and either player leaving. Waits poll with a generous deadline.
#include "net/EnetNetSession.h"

#include "net/NetPacket.h"
#include "net/PlayerListMessage.h"
#include "platform/PlatformMessageBox.h"

#include "kit/net/KitSessionListener.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
// This is only an upper limit. A wait ends as soon as its condition holds, so a passing run never
// pays for it and a slow machine gets time.
constexpr auto kDeadline = std::chrono::seconds(20);

using CListener = Kit::CSessionListener;

// The condition is tested before the first ReceiveAll, so one that already holds returns true
// without touching a session. Otherwise the sessions listed are pumped in turn on the calling
// thread, about once a millisecond. The choice of sessions matters: one that is left out gets no
// ReceiveAll while the wait lasts.
bool PollUntil(const std::function<bool()>& done, std::initializer_list<CNetSession*> sessions)
{
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    for (CNetSession* session : sessions) {
      session->ReceiveAll();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Keeps a host answering while the test blocks in a call that needs it
// (enumerating, joining, a probe from another program).
class CHostPump
{
public:
  // The thread starts here and pumps until the destructor stops it. It holds a reference, so the
  // host must outlive the pump.
  explicit CHostPump(CNetSession& host)
      : m_thread([this, &host] {
          while (!m_stop) {
            host.ReceiveAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        })
  {
  }
  // The join has to come before the members go, because destroying a thread that is still joinable
  // ends the program. Once it returns, the test's own thread is again the only one calling the
  // host.
  ~CHostPump()
  {
    m_stop = true;
    m_thread.join();
  }

private:
  // Declared before m_thread because members are initialised in that order: the new thread reads
  // the flag at once. It is atomic since one thread writes it while another reads it.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// Runs the command through the shell and returns what it wrote to standard output. Its exit status
// is dropped, so a script that fails shows up only as output that differs from what the test
// expects.
std::string Capture(const std::string& command)
{
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  char buffer[256];
  // A line longer than 255 characters comes in several pieces, which the appending joins again.
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
    output += buffer;
  }
  pclose(pipe);
  return output;
}

class EnetNetSessionTest : public ::testing::Test
{
protected:
  // Port 0 lets the system pick free ports, so runs side by side do not collide. The real numbers
  // exist only after HostSession, which is why the client learns the discovery port last.
  void SetUp() override
  {
    m_host.SetListenAddress("127.0.0.1");
    m_host.SetGamePort(0);
    m_host.SetDiscoveryPort(0);
    ASSERT_TRUE(m_host.HostSession("Hostess", "Evening game"));
    ASSERT_NE(m_host.GetBoundGamePort(), 0);
    m_client.SetDiscoveryPort(m_host.GetBoundDiscoveryPort());
  }

  // Both calls block this thread, so the pump answers for the host meanwhile. Enumerating comes
  // first because JoinSession takes only the id of a game that was found. The host may not have
  // filled the slot when this returns, so callers poll for that.
  void Join()
  {
    CHostPump pump(m_host);
    ASSERT_EQ(m_client.EnumerateSessions(2000).size(), 1u);
    ASSERT_TRUE(m_client.JoinSession(m_host.GetInstanceId(), "Guest"));
  }

  // The listeners stand before the sessions that point to them, so they are destroyed after them
  // and a session can still report while it closes.
  CListener m_hostSide;
  CListener m_clientSide;
  CEnetNetSession m_host{&m_hostSide};
  CEnetNetSession m_client{&m_clientSide};
};

std::vector<std::string> g_boxes;
bool RecordBox(const std::string& title, const std::string& text, EMessageBoxButtons, bool)
{
  g_boxes.push_back(title + ": " + text);
  return true;
}

// "tcp" matches "TCP/IP (UDP)" whatever the case and shows no box. "IPX" is no part of that name,
// so the call fails and shows exactly one box. The hook is taken out before the last check, so
// later tests do not record into g_boxes.
TEST(EnetProviderTest, OneConnectionKindFoundByAnyPartOfItsName)
{
  g_boxes.clear();
  SetMessageBoxHook(RecordBox);
  CEnetNetSession session(nullptr);
  EXPECT_EQ(CEnetNetSession::EnumerateServiceProviders(), std::vector<std::string>{"TCP/IP (UDP)"});
  EXPECT_TRUE(session.SelectServiceProvider("tcp"));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_FALSE(session.SelectServiceProvider("IPX"));
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(g_boxes,
            std::vector<std::string>{"Multi-player Netword Error: Could not find an \"IPX\" service Provider"});
}

TEST_F(EnetNetSessionTest, AProbeFindsTheHostWithWhatAJoinNeeds)
{
  CHostPump pump(m_host);
  const std::vector<SDiscoveredSession>& found = m_client.EnumerateSessions(2000);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].advert.instanceId, m_host.GetInstanceId());
  EXPECT_EQ(found[0].advert.name, "Evening game");
  // The host counts itself as a player: 1 here, and 2 once a guest has joined.
  EXPECT_EQ(found[0].advert.players, 1);
  EXPECT_FALSE(found[0].advert.joiningDisabled);
  EXPECT_EQ(found[0].advert.gamePort, m_host.GetBoundGamePort());
  EXPECT_EQ(found[0].address, "127.0.0.1");
}

// Another program's view of the discovery port: a well-formed probe gets one
// answer no larger than itself, anything else none, and a flood of probes
// only a bounded number.
TEST_F(EnetNetSessionTest, APythonProbeGetsTheAnswerAndAFloodIsBounded)
{
  CHostPump pump(m_host);
  const std::string port = std::to_string(m_host.GetBoundDiscoveryPort());
  // A good probe is 4 + 2 + 42 = 48 bytes. The four bad ones are sent first: 47 bytes, 49 bytes, a
  // second field of 2, and a tail that is not all zero. Had one of them been answered, a second
  // datagram would follow the first and the script would print "extra". The flood is counted until
  // a whole second passes without an answer.
  const std::string script =
      "import socket, struct\n"
      "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
      "s.settimeout(1.0)\n"
      "probe = struct.pack('<IH', 0x204EE06D, 1) + bytes(42)\n"
      "for bad in [probe[:47], probe + b'x', struct.pack('<IH', 0x204EE06D, 2) + bytes(42), probe[:46] + "
      "b'\\x01\\x00']:\n"
      "    s.sendto(bad, ('127.0.0.1', " +
      port +
      "))\n"
      "s.sendto(probe, ('127.0.0.1', " +
      port +
      "))\n"
      "data, _ = s.recvfrom(1024)\n"
      "prog, inst, players, disabled, gport, n = struct.unpack('<IIBBHB', data[:13])\n"
      "print(len(data), prog == 0x204EE06D, inst, players, disabled, gport, data[13:13 + n].decode())\n"
      "try:\n"
      "    s.recvfrom(1024)\n"
      "    print('extra')\n"
      "except socket.timeout:\n"
      "    print('one answer')\n"
      "for i in range(300):\n"
      "    s.sendto(probe, ('127.0.0.1', " +
      port +
      "))\n"
      "s.settimeout(1.0)\n"
      "answers = 0\n"
      "try:\n"
      "    while True:\n"
      "        s.recvfrom(1024)\n"
      "        answers += 1\n"
      "except socket.timeout:\n"
      "    pass\n"
      "print(answers > 0, answers <= 64)\n";
  // The port in the name keeps the scripts of test runs side by side apart.
  const std::string path = ::testing::TempDir() + "probe_" + port + ".py";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(script.c_str(), file);
  std::fclose(file);
  const std::string output = Capture("python3 " + path);
  std::remove(path.c_str());
  // The answer's fixed part is 4 + 4 + 1 + 1 + 2 + 1 = 13 bytes and "Evening game" adds 12, which
  // makes 25. The 1 and 0 after the instance id are the player count and the flag for joining
  // disabled.
  const std::string expected = "25 True " + std::to_string(m_host.GetInstanceId()) + " 1 0 " +
                               std::to_string(m_host.GetBoundGamePort()) + " Evening game\none answer\nTrue True\n";
  EXPECT_EQ(output, expected);
}

TEST_F(EnetNetSessionTest, TwoSessionsPlayAndEitherMayLeave)
{
  Join();
  ASSERT_TRUE(PollUntil([&] { return !m_hostSide.joined.empty(); }, {&m_host, &m_client}));
  EXPECT_EQ(m_hostSide.joined, std::vector<int>{1});
  EXPECT_STREQ(m_host.GetSlotName(1), "Guest");
  EXPECT_FALSE(m_client.IsHost());
  EXPECT_TRUE(m_client.IsRunning());

  // The list the host wrote for slot 1 travels like any packet.
  CNetPacket& list = m_hostSide.packets[1];
  ASSERT_GT(list.GetLength(), 0u);
  m_host.SendPacket(list, 1);
  ASSERT_TRUE(PollUntil([&] { return !m_clientSide.received.empty(); }, {&m_host, &m_client}));
  CNetPacket arrived;
  // The type has to be registered before ReadMessageType can recognise it. ReadPlayerListMessage
  // then takes the rest and fills in the client's slot names.
  RegisterPlayerListMessage(arrived);
  const Bytes& bytes = m_clientSide.received[0].second;
  arrived.SetBytes(bytes.data(), bytes.size());
  ASSERT_NE(arrived.ReadMessageType(), nullptr);
  ASSERT_TRUE(ReadPlayerListMessage(arrived, m_client));
  EXPECT_STREQ(m_client.GetSlotName(0), "Hostess");
  EXPECT_STREQ(m_client.GetSlotName(1), "Guest");
  EXPECT_EQ(m_clientSide.received[0].first, 0) << "everything a client hears is the host's";

  CNetPacket command;
  command.WriteByte(17);
  m_client.SendPacket(command, CNetSession::kHostId);
  EXPECT_EQ(command.GetLength(), 0u);
  ASSERT_TRUE(PollUntil([&] { return !m_hostSide.received.empty(); }, {&m_host, &m_client}));
  EXPECT_EQ(m_hostSide.received[0], (std::pair<int, Bytes>{1, {17}}));

  m_client.CloseSession();
  // Only the host is pumped, so word of the leaving must get out without another ReceiveAll on the
  // client.
  ASSERT_TRUE(PollUntil([&] { return !m_hostSide.left.empty(); }, {&m_host}));
  EXPECT_EQ(m_hostSide.left, std::vector<int>{1});
  EXPECT_FALSE(m_host.IsSlotInUse(1));
  EXPECT_EQ(m_clientSide.hostLost, 0) << "leaving on purpose is no loss";

  Join();
  // The listener still holds the first round's entries, so a wait on the joined list would end at
  // once. The slot itself was freed and shows the second join.
  ASSERT_TRUE(PollUntil([&] { return m_host.IsSlotInUse(1); }, {&m_host, &m_client}));
  m_host.CloseSession();
  ASSERT_TRUE(PollUntil([&] { return m_clientSide.hostLost > 0; }, {&m_client}));
  // The wait ends at the first report, and this checks that the loss was told once.
  EXPECT_EQ(m_clientSide.hostLost, 1);
  EXPECT_TRUE(m_client.IsHost());
  EXPECT_FALSE(m_client.IsRunning());
}

// A machine loading a map answers nothing for seconds; the other side keeps
// sending and must not give the player up (ENet's own limit is five seconds).
TEST_F(EnetNetSessionTest, APlayerQuietForSecondsIsKept)
{
  Join();
  ASSERT_TRUE(PollUntil([&] { return m_host.IsSlotInUse(1); }, {&m_host, &m_client}));
  // The client gets no ReceiveAll in this loop, which is what makes it the quiet side.
  const auto quietUntil = std::chrono::steady_clock::now() + std::chrono::seconds(7);
  int sent = 0;
  while (std::chrono::steady_clock::now() < quietUntil) {
    CNetPacket frame;
    frame.WriteByte(static_cast<std::uint8_t>(sent++));
    m_host.SendPacket(frame, 1);
    m_host.ReceiveAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(m_hostSide.left.empty());
  EXPECT_TRUE(m_host.IsSlotInUse(1));
  // Only the count is compared: at 20 ms a frame, seven seconds can give up to 350 frames, and the
  // byte wraps after 255.
  ASSERT_TRUE(PollUntil([&] { return static_cast<int>(m_clientSide.received.size()) == sent; }, {&m_host, &m_client}));
  EXPECT_EQ(m_clientSide.hostLost, 0);
  EXPECT_TRUE(m_client.IsRunning());
}

// A machine loading a map runs no frame for many times the peer timeout
// (here a short one): its connection is answered all the same, neither side
// gives the other up, and what the other sent meanwhile arrives whole and
// in order once the machine looks again.
TEST_F(EnetNetSessionTest, ASessionBusyFarPastThePeerTimeoutStaysConnected)
{
  // SetUp is hosting already, so the game is closed and opened again to have the timeouts set
  // before any connection is made. The new game may get another discovery port, so the client is
  // told again.
  m_host.CloseSession();
  for (CEnetNetSession* session : {&m_host, &m_client}) {
    session->SetPeerTimeout(500, 1000);
  }
  ASSERT_TRUE(m_host.HostSession("Hostess", "Evening game"));
  m_client.SetDiscoveryPort(m_host.GetBoundDiscoveryPort());
  Join();
  ASSERT_TRUE(PollUntil([&] { return m_host.IsSlotInUse(1); }, {&m_host, &m_client}));
  // One round per direction: the sender sends and pumps itself, while the other side gets no
  // ReceiveAll until the busy time is over.
  struct SBusyCase {
    const char* busy;
    CEnetNetSession* sender;
    int toSlot;
    CListener* receiverSide;
  };
  for (const SBusyCase& item : {SBusyCase{"host", &m_client, CNetSession::kHostId, &m_hostSide},
                                SBusyCase{"client", &m_host, 1, &m_clientSide}}) {
    SCOPED_TRACE(std::string("busy: ") + item.busy);
    // Starting from an empty list makes index i the i-th message of this round.
    item.receiverSide->received.clear();
    const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int sent = 0;
    while (std::chrono::steady_clock::now() < busyUntil) {
      CNetPacket frame;
      frame.WriteByte(static_cast<std::uint8_t>(sent++));
      item.sender->SendPacket(frame, item.toSlot);
      item.sender->ReceiveAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(
        PollUntil([&] { return static_cast<int>(item.receiverSide->received.size()) == sent; }, {&m_host, &m_client}));
    // Three seconds at 20 ms give at most about 150 messages, so no byte value repeats and a lost,
    // doubled or swapped message shows.
    for (int i = 0; i < sent; ++i) {
      ASSERT_EQ(item.receiverSide->received[i].second, Bytes{static_cast<std::uint8_t>(i)}) << "message " << i;
    }
  }
  EXPECT_TRUE(m_hostSide.left.empty());
  EXPECT_TRUE(m_host.IsSlotInUse(1));
  EXPECT_EQ(m_clientSide.hostLost, 0);
  EXPECT_TRUE(m_client.IsRunning());
}

TEST_F(EnetNetSessionTest, AThirdPlayerIsRefused)
{
  Join();
  // The guest must hold slot 1 before the third player tries, or that slot could still be free.
  ASSERT_TRUE(PollUntil([&] { return m_host.IsSlotInUse(1); }, {&m_host, &m_client}));
  CListener thirdSide;
  CEnetNetSession third(&thirdSide);
  third.SetDiscoveryPort(m_host.GetBoundDiscoveryPort());
  {
    CHostPump pump(m_host);
    const std::vector<SDiscoveredSession>& found = third.EnumerateSessions(2000);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].advert.players, 2);
    // The connection is made and then ended by the host.
    third.JoinSession(m_host.GetInstanceId(), "Third");
  }
  // Both ends are pumped: the host to turn the player away, the third session to notice it.
  ASSERT_TRUE(PollUntil([&] { return !third.IsRunning(); }, {&m_host, &third}));
  EXPECT_EQ(m_hostSide.joined, std::vector<int>{1});
  EXPECT_STREQ(m_host.GetSlotName(1), "Guest");
}

TEST_F(EnetNetSessionTest, AJoinWithoutAnAnsweringHostFailsWithinTheLimit)
{
  {
    CHostPump pump(m_host);
    ASSERT_EQ(m_client.EnumerateSessions(2000).size(), 1u);
  }
  EXPECT_FALSE(m_client.JoinSession(m_host.GetInstanceId() + 1, "Guest")) << "no game of that id was found";
  m_host.CloseSession();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(m_client.JoinSession(m_host.GetInstanceId(), "Guest"));
  // The limit is far above the usual wait, so only a join that hangs or drags on fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "about three seconds";
  EXPECT_FALSE(m_client.IsRunning());
  EXPECT_TRUE(m_client.IsHost());
}

// A client in a process of its own: it finds the host, joins, sends a
// command and exits with 0 once the host's answer has come.
TEST_F(EnetNetSessionTest, AClientInAnotherProcessPlaysWithTheHost)
{
  const std::uint16_t discoveryPort = m_host.GetBoundDiscoveryPort();
  const std::uint32_t instance = m_host.GetInstanceId();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child makes a session of its own and reports through its exit code alone. Each step is
  // joined with "ok &&", so received[0] is read only after something has come.
  if (child == 0) {
    CListener side;
    CEnetNetSession client(&side);
    client.SetDiscoveryPort(discoveryPort);
    bool ok = client.EnumerateSessions(5000).size() == 1 && client.JoinSession(instance, "Remote");
    CNetPacket command;
    command.WriteByte(9);
    client.SendPacket(command, CNetSession::kHostId);
    ok = ok && PollUntil([&] { return !side.received.empty(); }, {&client});
    ok = ok && side.received[0].second == Bytes{4, 2};
    client.CloseSession();
    // _exit skips destructors and exit handlers, so the child does not tear down the host and test
    // state it inherited from the parent.
    _exit(ok ? 0 : 1);
  }
  // This one wait carries the child's search, its join and its command, since all of them need the
  // host pumped.
  ASSERT_TRUE(PollUntil([&] { return !m_hostSide.received.empty(); }, {&m_host}));
  EXPECT_STREQ(m_host.GetSlotName(1), "Remote");
  EXPECT_EQ(m_hostSide.received[0], (std::pair<int, Bytes>{1, {9}}));
  CNetPacket answer;
  answer.WriteByte(4);
  answer.WriteByte(2);
  m_host.SendPacket(answer, 1);
  // The host must be pumped until the child has left. waitpid blocks without pumping, so it comes
  // after.
  ASSERT_TRUE(PollUntil([&] { return !m_hostSide.left.empty(); }, {&m_host}));
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
} // namespace
