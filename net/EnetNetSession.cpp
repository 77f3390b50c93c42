/*
 * Runs a game session over the network: a UDP probe finds hosts, and the base class carries play
 * over a transport opened here. EnumerateSessions fills m_sessions, and JoinSession picks its host
 * from that list alone, so an enumeration has to come first. Hosting opens the transport and then
 * a responder, whose presence marks a host in ReceiveAll. The configured ports are kept apart from
 * the bound ones, since port 0 lets the system choose.
 */
#include "net/EnetNetSession.h"

#include "core/ErrorReporting.h"
#include "core/StringUtil.h"

#include <random>
#include <string>

CEnetNetSession::CEnetNetSession(INetSessionReceiver* receiver) : CTransportNetSession(receiver) {}

CEnetNetSession::~CEnetNetSession()
{
  // Runs while the responder and the base part still exist; a virtual call from a destructor would
  // reach no further derived override anyway.
  CEnetNetSession::CloseSession();
}

std::vector<std::string> CEnetNetSession::EnumerateServiceProviders()
{
  return {kProviderName};
}

bool CEnetNetSession::SelectServiceProvider(const char* fragment)
{
  for (const std::string& name : EnumerateServiceProviders()) {
    if (fragment != nullptr && FindNoCase(name.c_str(), fragment) != nullptr) {
      m_providerSelected = true;
      return true;
    }
  }
  const std::string text =
      std::string("Could not find an \"") + (fragment != nullptr ? fragment : "") + "\" service Provider";
  ReportError("Multi-player Netword Error", text.c_str());
  return false;
}

std::uint16_t CEnetNetSession::GetBoundDiscoveryPort() const
{
  return m_responder ? m_responder->GetPort() : 0;
}

const std::vector<SDiscoveredSession>& CEnetNetSession::EnumerateSessions(int waitMs)
{
  m_lastError.clear();
  // The whole list is replaced, so a game from an earlier probe can be joined only if it answered
  // this one too.
  m_sessions =
      ProbeSessions(m_discoveryTarget.c_str(), m_discoveryPort, kProgramId, kProtocolVersion, waitMs, m_lastError);
  return m_sessions;
}

bool CEnetNetSession::HostSession(const char* playerName, const char* sessionName)
{
  if (IsRunning()) {
    return false;
  }
  m_lastError.clear();
  std::unique_ptr<CEnetTransport> transport = CEnetTransport::Listen(m_listenAddress.c_str(), m_gamePort, m_lastError);
  if (!transport) {
    LogWarning(("Network: cannot host: " + m_lastError).c_str());
    return false;
  }
  m_responder =
      CSessionResponder::Open(m_listenAddress.c_str(), m_discoveryPort, kProgramId, kProtocolVersion, m_lastError);
  if (!m_responder) {
    LogWarning(("Network: cannot host: " + m_lastError).c_str());
    return false;
  }
  transport->SetPeerTimeout(m_peerTimeoutMinimumMs, m_peerTimeoutMaximumMs);
  // Read back while the transport is still owned here, before the move below; with m_gamePort 0
  // this is the port the system chose, and the advert has to name it.
  m_boundGamePort = transport->GetPort();
  std::random_device random;
  m_instanceId = random();
  if (!CTransportNetSession::HostSession(std::move(transport), playerName, sessionName)) {
    m_responder.reset();
    return false;
  }
  UpdateAdvert();
  // Where other programs find this game: with port 0 in the settings the
  // log is the only place that says which port the system chose.
  LogWarning(("Network: hosting on " + m_listenAddress + ", discovery port " + std::to_string(GetBoundDiscoveryPort()) +
              ", game port " + std::to_string(m_boundGamePort))
                 .c_str());
  return true;
}

bool CEnetNetSession::JoinSession(std::uint32_t instanceId, const char* playerName)
{
  if (IsRunning()) {
    return false;
  }
  for (const SDiscoveredSession& session : m_sessions) {
    if (session.advert.instanceId != instanceId) {
      continue;
    }
    int hostPeer = -1;
    m_lastError.clear();
    std::unique_ptr<CEnetTransport> transport = CEnetTransport::Connect(
        session.address.c_str(), session.advert.gamePort, kJoinTimeoutMs, hostPeer, m_lastError);
    if (!transport) {
      LogWarning(("Network: cannot join: " + m_lastError).c_str());
      return false;
    }
    transport->SetPeerTimeout(m_peerTimeoutMinimumMs, m_peerTimeoutMaximumMs);
    return CTransportNetSession::JoinSession(std::move(transport), hostPeer, playerName);
  }
  m_lastError = "no such game was found";
  return false;
}

void CEnetNetSession::CloseSession()
{
  m_responder.reset();
  m_boundGamePort = 0;
  CTransportNetSession::CloseSession();
}

void CEnetNetSession::ReceiveAll()
{
  // The receive runs first so that the advert given out with the answers reflects the slots as the
  // packets just taken left them.
  CTransportNetSession::ReceiveAll();
  if (m_responder) {
    UpdateAdvert();
    m_responder->AnswerProbes();
  }
}

void CEnetNetSession::UpdateAdvert()
{
  SSessionAdvert advert;
  advert.instanceId = m_instanceId;
  advert.name = GetSessionName();
  // Only slots 0 and 1 are counted, so the value is 0 to 2: slot 0 in use and slot 1 free gives 1
  // + 0 = 1.
  advert.players = static_cast<std::uint8_t>((IsSlotInUse(0) ? 1 : 0) + (IsSlotInUse(1) ? 1 : 0));
  advert.joiningDisabled = IsJoiningDisabled();
  advert.gamePort = m_boundGamePort;
  m_responder->SetAdvert(advert);
}
