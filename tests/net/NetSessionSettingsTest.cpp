// Where the network session looks for games and hosts one: the settings of
// "Net Game", every one defaulting to this machine, and a value that is no
// address or no port keeping its default.

#include "kit/core/FileTestSupport.h"
#include "kit/net/KitHostPump.h"

#include "core/SettingsFile.h"
#include "net/EnetNetSession.h"
#include "net/NetSessionSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class NetSessionSettingsTest : public CFileTest
{
protected:
  static constexpr const char* kFile = "./Tavrel.ini";

  // A failed ASSERT_TRUE returns from this helper only: the test is marked as failed, but the
  // caller carries on.
  static void Write(const char* key, const char* value)
  {
    ASSERT_TRUE(WriteSettingString(kFile, CNetSessionSettings::kSection, key, value));
  }
};

TEST_F(NetSessionSettingsTest, WithoutSettingsEverythingStaysOnThisMachine)
{
  const CNetSessionSettings settings = CNetSessionSettings::Read(kFile);
  EXPECT_EQ(settings.GetDiscoveryAddress(), "127.0.0.1");
  EXPECT_EQ(settings.GetListenAddress(), "127.0.0.1");
  EXPECT_EQ(settings.GetDiscoveryPort(), CEnetNetSession::kDefaultDiscoveryPort);
  EXPECT_EQ(settings.GetGamePort(), CEnetNetSession::kDefaultGamePort);
}

TEST_F(NetSessionSettingsTest, EachValueIsTakenOrKeepsItsDefault)
{
  // Address rows leave the port at -1 and port rows leave the address empty; the loop compares
  // only the field that belongs to the key.
  struct SCase {
    const char* key;
    const char* value;
    std::string address; // the discovery or listen address read
    int port;            // the discovery or game port read
  };
  const std::vector<SCase> cases = {
      {CNetSessionSettings::kDiscoveryAddressKey, "192.0.2.7", "192.0.2.7", -1},
      {CNetSessionSettings::kDiscoveryAddressKey, "example.org", "127.0.0.1", -1},
      {CNetSessionSettings::kDiscoveryAddressKey, "10.0.0.256", "127.0.0.1", -1},
      {CNetSessionSettings::kDiscoveryAddressKey, "1.2.3", "127.0.0.1", -1},
      {CNetSessionSettings::kDiscoveryAddressKey, "1.2.3.4.5", "127.0.0.1", -1},
      {CNetSessionSettings::kDiscoveryAddressKey, "1..3.4", "127.0.0.1", -1},
      {CNetSessionSettings::kListenAddressKey, "0.0.0.0", "0.0.0.0", -1},
      {CNetSessionSettings::kListenAddressKey, "; rm -rf /", "127.0.0.1", -1},
      {CNetSessionSettings::kDiscoveryPortKey, "4000", "", 4000},
      {CNetSessionSettings::kDiscoveryPortKey, "0", "", 0},
      {CNetSessionSettings::kDiscoveryPortKey, "-5", "", CEnetNetSession::kDefaultDiscoveryPort},
      {CNetSessionSettings::kDiscoveryPortKey, "70000", "", CEnetNetSession::kDefaultDiscoveryPort},
      {CNetSessionSettings::kGamePortKey, "0", "", 0},
      {CNetSessionSettings::kGamePortKey, "-5", "", CEnetNetSession::kDefaultGamePort},
      {CNetSessionSettings::kGamePortKey, "65535", "", 65535},
  };
  for (const SCase& item : cases) {
    SCOPED_TRACE(std::string(item.key) + "=" + item.value);
    // Each row starts without a file, so a key written by an earlier row cannot affect it.
    std::filesystem::remove(kFile);
    Write(item.key, item.value);
    const CNetSessionSettings settings = CNetSessionSettings::Read(kFile);
    const std::string key = item.key;
    if (key == CNetSessionSettings::kDiscoveryAddressKey) {
      EXPECT_EQ(settings.GetDiscoveryAddress(), item.address);
    } else if (key == CNetSessionSettings::kListenAddressKey) {
      EXPECT_EQ(settings.GetListenAddress(), item.address);
    } else if (key == CNetSessionSettings::kDiscoveryPortKey) {
      EXPECT_EQ(settings.GetDiscoveryPort(), item.port);
    } else {
      EXPECT_EQ(settings.GetGamePort(), item.port);
    }
  }
}

TEST_F(NetSessionSettingsTest, ASessionSetUpFromTheSettingsHostsAndIsFoundThere)
{
  // Ports of the system's choosing would not be known to the prober: two
  // free ones are found first by hosting once.
  CEnetNetSession probe(nullptr);
  probe.SetListenAddress("127.0.0.1");
  // Port 0 lets the system pick a free port, so the test does not collide with one already in use.
  probe.SetGamePort(0);
  probe.SetDiscoveryPort(0);
  ASSERT_TRUE(probe.HostSession("Probe", "Probe's Game"));
  // Read while the session is still up; the setting itself says only 0, not the port that was
  // bound.
  const std::uint16_t discoveryPort = probe.GetBoundDiscoveryPort();
  // Closed so that the host below can bind the same port.
  probe.CloseSession();
  Write(CNetSessionSettings::kDiscoveryPortKey, std::to_string(discoveryPort).c_str());
  // The game port may stay 0, since the client searches through the discovery port alone.
  Write(CNetSessionSettings::kGamePortKey, "0");
  const CNetSessionSettings settings = CNetSessionSettings::Read(kFile);
  CEnetNetSession host(nullptr);
  CEnetNetSession client(nullptr);
  // Both sides take the same settings: the host binds the discovery port and the client asks at
  // that port.
  settings.ApplyTo(host);
  settings.ApplyTo(client);
  ASSERT_TRUE(host.HostSession("Ada", "Ada's Game"));
  EXPECT_EQ(host.GetBoundDiscoveryPort(), discoveryPort);
  std::vector<SDiscoveredSession> found;
  {
    // The search runs on this thread, so the host is served by the pump meanwhile. The block ends
    // the pump before the results are checked.
    CKitHostPump pump(host);
    found = client.EnumerateSessions(300);
  }
  // Stops the test here on a wrong count, because the lines below index the first entry.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].advert.name, "Ada's Game");
  EXPECT_EQ(found[0].address, "127.0.0.1");
}

} // namespace
