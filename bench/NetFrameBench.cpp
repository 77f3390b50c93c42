// One host frame of a network game: a view message with 300 part states is
// written, sent over the reliable UDP transport on 127.0.0.1, received and
// dispatched on the other side. The reference sends the same bytes through
// a pair of plain POSIX UDP sockets and dispatches them the same way.
// Measured (core 4 of a loaded machine, medians of 5): 107-109 us a frame
// over the transport (31-46 us of processor time) against 19-44 us over
// plain sockets, 3,615 bytes a frame (goal: well under 1 ms, met). Writing
// and dispatching the view takes 41,900 instructions (callgrind), 70,000
// before the packet wrote each field under one check of its room.
// Later (core 6, load 50-68): 27-38 us against 7.1-9.8 us (3.9x). A frame
// makes 10 socket calls (strace over 2,000 frames) against the plain
// pair's 2: the view goes as three datagrams at the transport's MTU and
// one acknowledgement comes back (4 sends), and 6 receives, 2 of them
// finding nothing. perf puts 83 % of the frame in those calls, 8 % in the
// transport's own code, 7 % in writing and dispatching the view.
// Plain sockets are only a floor: one bare datagram carries no
// acknowledgement and no fragments. The pair with a goal is the same frame
// sent reliably through two bare ENet hosts (the library the transport
// stands on, serviced inline on one thread), the same bytes and dispatch:
// what the transport itself adds.

#include "net/NetPacket.h"
#include "platform/EnetTransport.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kParts = 300;
std::int64_t g_sum = 0;

// One part's state: position, frame, flags.
class CPartStateMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int) override
  {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint16_t frame = 0;
    std::uint8_t flags = 0;
    const bool read = packet.ReadInt(x) && packet.ReadInt(y) && packet.ReadShort(frame) && packet.ReadByte(flags);
    g_sum += x + y + frame + flags;
    return read;
  }
};

// The view: int size, the rectangle as four shorts, a short count, then the
// parts' states each behind its create type.
class CViewMessage : public CNetMessage
{
public:
  bool Receive(CNetPacket& packet, int player) override
  {
    std::uint32_t size = 0;
    std::uint16_t rect[4];
    std::uint16_t count = 0;
    if (!packet.ReadInt(size) || !packet.ReadShort(rect[0]) || !packet.ReadShort(rect[1]) ||
        !packet.ReadShort(rect[2]) || !packet.ReadShort(rect[3]) || !packet.ReadShort(count)) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      if (!packet.ReadAndDispatch(player)) {
        return false;
      }
    }
    return true;
  }
};

CPartStateMessage g_part;
CViewMessage g_view;

void Register(CNetPacket& packet)
{
  packet.RegisterMessage(&g_part);
  packet.RegisterMessage(&g_view);
}

void WriteView(CNetPacket& packet, int frame)
{
  packet.WriteMessageType(&g_view);
  const std::uint32_t sizeAt = packet.WriteInt(0);
  for (std::uint16_t value : {0, 0, 640, 480}) {
    packet.WriteShort(value);
  }
  packet.WriteShort(kParts);
  for (int i = 0; i < kParts; ++i) {
    packet.WriteMessageType(&g_part);
    packet.WriteInt(static_cast<std::uint32_t>(i * 7 + frame));
    packet.WriteInt(static_cast<std::uint32_t>(i * 3));
    packet.WriteShort(static_cast<std::uint16_t>(frame));
    packet.WriteByte(1);
  }
  packet.PatchInt(sizeAt, packet.GetLength() - sizeAt - 4);
}

void Drain(CNetPacket& packet)
{
  while (packet.HasUnread()) {
    packet.ReadAndDispatch(1);
  }
  packet.Reset();
}

void HostFrameOverTransport(benchmark::State& state)
{
  std::string error;
  std::unique_ptr<CEnetTransport> host = CEnetTransport::Listen("127.0.0.1", 0, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The host answers the connection on a thread of its own while the client
  // waits for it.
  int hostPeer = -1;
  std::atomic<int> clientPeer{-1};
  std::atomic<bool> stop{false};
  std::thread pump([&] {
    SNetTransportEvent connected;
    while (!stop) {
      if (host->Poll(connected) && connected.kind == NetTransportConnected) {
        clientPeer = connected.peer;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::unique_ptr<CEnetTransport> client = CEnetTransport::Connect("127.0.0.1", host->GetPort(), 3000, hostPeer, error);
  SNetTransportEvent event;
  // The host sees the connection once the client's acknowledgement is out.
  while (client && clientPeer < 0) {
    client->Poll(event);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  stop = true;
  pump.join();
  if (!client) {
    state.SkipWithError(error.c_str());
    return;
  }
  SNetTransportEvent hostEvent;
  CNetPacket outgoing;
  CNetPacket incoming;
  Register(outgoing);
  Register(incoming);
  int frame = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    WriteView(outgoing, ++frame);
    bytes = outgoing.GetLength();
    host->Send(clientPeer, outgoing.GetData(), outgoing.GetLength());
    host->Flush();
    outgoing.Reset();
    // A view larger than one datagram goes in fragments, which the host
    // sends on as the client acknowledges them.
    bool received = false;
    while (!received) {
      if (client->Poll(event) && event.kind == NetTransportReceived) {
        incoming.SetBytes(event.bytes.data(), event.bytes.size());
        received = true;
      }
      host->Poll(hostEvent);
    }
    Drain(incoming);
  }
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
}
BENCHMARK(HostFrameOverTransport)->Unit(benchmark::kMicrosecond);

void HostFrameOverPlainUdp(benchmark::State& state)
{
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  bind(receiver, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &size);
  CNetPacket outgoing;
  CNetPacket incoming;
  Register(outgoing);
  Register(incoming);
  std::vector<std::uint8_t> buffer(65536);
  int frame = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    WriteView(outgoing, ++frame);
    bytes = outgoing.GetLength();
    sendto(sender, outgoing.GetData(), outgoing.GetLength(), 0, reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
    outgoing.Reset();
    const ssize_t got = recv(receiver, buffer.data(), buffer.size(), 0);
    incoming.SetBytes(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    Drain(incoming);
  }
  close(sender);
  close(receiver);
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
}
BENCHMARK(HostFrameOverPlainUdp)->Unit(benchmark::kMicrosecond);

void HostFrameOverBareEnet(benchmark::State& state)
{
  if (enet_initialize() != 0) {
    state.SkipWithError("ENet does not start");
    return;
  }
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = 0;
  ENetHost* host = enet_host_create(&address, 4, 1, 0, 0);
  ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
  if (host == nullptr || client == nullptr) {
    state.SkipWithError("no ENet host");
    return;
  }
  address.port = host->address.port;
  ENetPeer* toHost = enet_host_connect(client, &address, 1, 0);
  ENetEvent event{};
  // The client's side connects when the host answers; the host's when the
  // client's acknowledgement comes back.
  ENetPeer* toClient = nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  bool clientConnected = false;
  while ((toClient == nullptr || !clientConnected) && std::chrono::steady_clock::now() < until) {
    if (enet_host_service(host, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) {
      toClient = event.peer;
    }
    if (enet_host_service(client, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) {
      clientConnected = true;
    }
  }
  if (toHost == nullptr || toClient == nullptr || !clientConnected) {
    state.SkipWithError("no ENet connection");
    return;
  }
  CNetPacket outgoing;
  CNetPacket incoming;
  Register(outgoing);
  Register(incoming);
  int frame = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    WriteView(outgoing, ++frame);
    bytes = outgoing.GetLength();
    enet_peer_send(toClient, 0,
                   enet_packet_create(outgoing.GetData(), outgoing.GetLength(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
    outgoing.Reset();
    // The fragments go on as the client acknowledges them.
    bool received = false;
    while (!received) {
      if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
        incoming.SetBytes(event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        received = true;
      }
      enet_host_service(host, &event, 0);
    }
    Drain(incoming);
  }
  enet_peer_disconnect_now(toHost, 0);
  enet_host_destroy(client);
  enet_host_destroy(host);
  benchmark::DoNotOptimize(g_sum);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
}
BENCHMARK(HostFrameOverBareEnet)->Unit(benchmark::kMicrosecond);
} // namespace
