#pragma once
// CNetSessionSettings: where this machine looks for network games and where
// it hosts one, from the settings file's section "Net Game": "Discovery
// Address" (the one address probes go to), "Discovery Port", "Listen
// Address" and "Game Port". Without settings everything stays on this
// machine (127.0.0.1): a game is only offered to, and only looked for on,
// another machine when the player names one. A value that is no numeric
// IPv4 address or no port keeps its default.

#include <cstdint>
#include <string>

class CEnetNetSession;

class CNetSessionSettings
{
public:
  static constexpr const char* kSection = "Net Game";
  static constexpr const char* kDiscoveryAddressKey = "Discovery Address";
  static constexpr const char* kDiscoveryPortKey = "Discovery Port";
  static constexpr const char* kListenAddressKey = "Listen Address";
  static constexpr const char* kGamePortKey = "Game Port";
  static constexpr const char* kLocalAddress = "127.0.0.1";

  // The defaults.
  CNetSessionSettings();
  // The values of the settings file (null: the program's own).
  static CNetSessionSettings Read(const char* file = nullptr);
  void ApplyTo(CEnetNetSession& session) const;

  const std::string& GetDiscoveryAddress() const { return m_discoveryAddress; }
  // 0: a host answers on any free port, which it names in its log (several
  // hosts on one machine); a machine looking for games there finds none.
  std::uint16_t GetDiscoveryPort() const { return m_discoveryPort; }
  const std::string& GetListenAddress() const { return m_listenAddress; }
  // 0: any free port.
  std::uint16_t GetGamePort() const { return m_gamePort; }

  // Whether the text is a dotted numeric IPv4 address (four numbers 0-255).
  static bool IsNumericAddress(const std::string& text);

private:
  std::string m_discoveryAddress;
  std::uint16_t m_discoveryPort;
  std::string m_listenAddress;
  std::uint16_t m_gamePort;
};
