// The network screen's session takes the "Net Game" settings as they are
// when the screen opens, not as they were when the program started: a port
// changed meanwhile (a host of this machine that named the one the system
// gave it) is where the player looks and hosts.

#include "kit/core/FileTestSupport.h"
#include "kit/net/KitHostPump.h"

#include "core/SettingsFile.h"
#include "game/Orvane.h"
#include "net/EnetNetSession.h"
#include "net/NetSessionSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

class NetworkScreenSettingsTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_previousSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    SetSettingsFileName("Tavrel.ini");
  }
  void TearDown() override
  {
    SetSettingsFileName(m_previousSettings.c_str());
    CFileTest::TearDown();
  }
  static void Write(const char* key, const char* value)
  {
    ASSERT_TRUE(WriteSettingString(GetSettingsFileName(), CNetSessionSettings::kSection, key, value));
  }

  std::string m_previousSettings;
};

TEST_F(NetworkScreenSettingsTest, AnIdleSessionTakesThePortsWrittenSinceTheProgramStarted)
{
  COrvane game;
  auto made = std::make_unique<CEnetNetSession>(nullptr);
  CEnetNetSession& session = *made;
  CNetSessionSettings::Read().ApplyTo(session);
  game.SetNetSession(std::move(made));
  Write(CNetSessionSettings::kDiscoveryPortKey, "0");
  Write(CNetSessionSettings::kGamePortKey, "0");

  game.GetRoles().GetGameFlow().PrepareNetworkSession();
  ASSERT_EQ(game.GetNetSession(), &session) << "the game keeps its session";
  ASSERT_TRUE(session.HostSession("Ada", "Ada's Game"));
  EXPECT_NE(session.GetBoundDiscoveryPort(), 0);
  EXPECT_NE(session.GetBoundDiscoveryPort(), CEnetNetSession::kDefaultDiscoveryPort)
      << "the port of the settings read at the start";

  CEnetNetSession client(nullptr);
  client.SetDiscoveryPort(session.GetBoundDiscoveryPort());
  std::size_t found = 0;
  {
    CKitHostPump pump(session);
    found = client.EnumerateSessions(300).size();
  }
  EXPECT_EQ(found, 1u) << "a prober of the named port finds the game";
  session.CloseSession();
}

} // namespace
