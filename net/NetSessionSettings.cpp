/*
 * Reads the network section of the settings file into a settings object and hands its values to a
 * session. Read starts from a default-constructed object and offers each member's present value as
 * the fallback, so a missing or rejected entry keeps its default without affecting the other
 * three. A rejected address or port outside its range is logged as well.
 */
#include "net/NetSessionSettings.h"

#include "core/ErrorReporting.h"
#include "core/SettingsFile.h"
#include "net/EnetNetSession.h"

#include <array>
#include <cstdlib>

namespace
{
// Passed as the default for a missing key. It lies outside both accepted port ranges, so it cannot
// hide a real port.
constexpr int kNoSettingValue = -1;
constexpr int kLargestPort = 65535;

std::string ReadAddressSetting(const char* file, const char* key, const std::string& fallback)
{
  std::array<char, 64> buffer{};
  ReadSettingString(file, CNetSessionSettings::kSection, key, buffer.data(), buffer.size());
  const std::string text = buffer.data();
  if (text.empty()) {
    return fallback;
  }
  if (!CNetSessionSettings::IsNumericAddress(text)) {
    LogWarning((std::string("Network: \"") + key + "\" is no numeric IPv4 address; " + fallback + " is used").c_str());
    return fallback;
  }
  return text;
}

std::uint16_t ReadPortSetting(const char* file, const char* key, std::uint16_t fallback, bool zeroAllowed)
{
  const int value = ReadSettingInt(file, CNetSessionSettings::kSection, key, kNoSettingValue);
  if (value == kNoSettingValue) {
    return fallback;
  }
  // Checked as an int before the cast, which would wrap 65536 to port 0.
  if (value < (zeroAllowed ? 0 : 1) || value > kLargestPort) {
    LogWarning((std::string("Network: \"") + key + "\" is no port; " + std::to_string(fallback) + " is used").c_str());
    return fallback;
  }
  return static_cast<std::uint16_t>(value);
}
} // namespace

CNetSessionSettings::CNetSessionSettings()
    : m_discoveryAddress(kLocalAddress), m_discoveryPort(CEnetNetSession::kDefaultDiscoveryPort),
      m_listenAddress(kLocalAddress), m_gamePort(CEnetNetSession::kDefaultGamePort)
{
}

CNetSessionSettings CNetSessionSettings::Read(const char* file)
{
  if (file == nullptr) {
    file = GetSettingsFileName();
  }
  CNetSessionSettings settings;
  settings.m_discoveryAddress = ReadAddressSetting(file, kDiscoveryAddressKey, settings.m_discoveryAddress);
  settings.m_discoveryPort = ReadPortSetting(file, kDiscoveryPortKey, settings.m_discoveryPort, true);
  settings.m_listenAddress = ReadAddressSetting(file, kListenAddressKey, settings.m_listenAddress);
  settings.m_gamePort = ReadPortSetting(file, kGamePortKey, settings.m_gamePort, true);
  return settings;
}

void CNetSessionSettings::ApplyTo(CEnetNetSession& session) const
{
  session.SetDiscoveryTarget(m_discoveryAddress.c_str());
  session.SetDiscoveryPort(m_discoveryPort);
  session.SetListenAddress(m_listenAddress.c_str());
  session.SetGamePort(m_gamePort);
}

bool CNetSessionSettings::IsNumericAddress(const std::string& text)
{
  int parts = 0;
  std::size_t position = 0;
  // Equality is let in so that a trailing dot is noticed: in "1.2.3." the position reaches 6, the
  // size, and the empty last part is rejected. An empty text fails the same way.
  while (position <= text.size()) {
    const std::size_t dot = text.find('.', position);
    const std::string part = text.substr(position, dot == std::string::npos ? std::string::npos : dot - position);
    // The limit of three digits is tested before atoi, which therefore never sees a number above
    // 999.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
        std::atoi(part.c_str()) > 255) {
      return false;
    }
    ++parts;
    if (dot == std::string::npos) {
      break;
    }
    position = dot + 1;
  }
  return parts == 4;
}
