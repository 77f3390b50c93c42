#pragma once
// CEnetNetSession: the network session of a real game. One connection kind,
// "TCP/IP (UDP)": games are found by a UDP probe to a configured address
// (127.0.0.1 unless set), hosted and joined over the reliable transport.

#include "net/TransportNetSession.h"
#include "platform/EnetTransport.h"
#include "platform/SessionDiscovery.h"

#include <memory>
#include <string>
#include <vector>

class CEnetNetSession : public CTransportNetSession
{
public:
  static constexpr const char* kProviderName = "TCP/IP (UDP)";
  static constexpr std::uint16_t kDefaultDiscoveryPort = 28760;
  static constexpr std::uint16_t kDefaultGamePort = 28761;
  static constexpr int kDefaultEnumerationMs = 100;
  // A join waits this long at most for the host.
  static constexpr int kJoinTimeoutMs = 3000;

  explicit CEnetNetSession(INetSessionReceiver* receiver);
  ~CEnetNetSession() override;

  // The connection kinds there are (one).
  static std::vector<std::string> EnumerateServiceProviders();
  // Selects the kind whose name contains the fragment (case ignored); when
  // none does, the error box names the fragment and the answer is false.
  bool SelectServiceProvider(const char* fragment);
  bool IsProviderSelected() const { return m_providerSelected; }

  // Where probes go and on which port hosts listen for them.
  void SetDiscoveryTarget(const char* address) { m_discoveryTarget = address != nullptr ? address : ""; }
  void SetDiscoveryPort(std::uint16_t port) { m_discoveryPort = port; }
  // The address and game port a host listens on (port 0: any free one).
  void SetListenAddress(const char* address) { m_listenAddress = address != nullptr ? address : ""; }
  void SetGamePort(std::uint16_t port) { m_gamePort = port; }
  // How long a silent player (on a client: the host) is kept; for the
  // sessions hosted or joined after the call.
  void SetPeerTimeout(std::uint32_t minimumMs, std::uint32_t maximumMs)
  {
    m_peerTimeoutMinimumMs = minimumMs;
    m_peerTimeoutMaximumMs = maximumMs;
  }
  // Ports actually bound while hosting.
  std::uint16_t GetBoundGamePort() const { return m_boundGamePort; }
  std::uint16_t GetBoundDiscoveryPort() const;

  // The running games that answer within waitMs; also kept for a join.
  const std::vector<SDiscoveredSession>& EnumerateSessions(int waitMs = kDefaultEnumerationMs);
  // Hosts a game: opens the game port and answers probes. False, with the
  // reason in the log, when either port cannot be opened.
  bool HostSession(const char* playerName, const char* sessionName);
  // Joins the enumerated game of that instance id; false when there is none
  // or its host does not answer within kJoinTimeoutMs.
  bool JoinSession(std::uint32_t instanceId, const char* playerName);
  void CloseSession() override;
  void ReceiveAll() override;
  std::uint32_t GetInstanceId() const { return m_instanceId; }
  const std::string& GetLastError() const { return m_lastError; }

private:
  void UpdateAdvert();

  bool m_providerSelected = false;
  std::string m_discoveryTarget = "127.0.0.1";
  std::uint16_t m_discoveryPort = kDefaultDiscoveryPort;
  std::string m_listenAddress = "0.0.0.0";
  std::uint16_t m_gamePort = kDefaultGamePort;
  std::uint16_t m_boundGamePort = 0;
  std::uint32_t m_peerTimeoutMinimumMs = CEnetTransport::kQuietPeerMinimumMs;
  std::uint32_t m_peerTimeoutMaximumMs = CEnetTransport::kQuietPeerMaximumMs;
  std::uint32_t m_instanceId = 0;
  std::unique_ptr<CSessionResponder> m_responder;
  std::vector<SDiscoveredSession> m_sessions;
  std::string m_lastError;
};
