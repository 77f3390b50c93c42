// The registration of a game's hook objects: each game finds its own (a host
// and a client may share one process), the last registered are the hooks'
// current ones, and a game that goes clears only what is still its own.

#include "kit/frontend/KitCountingLock.h"
#include "kit/world/KitGame.h"

#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/NetGameStarter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One object implements both interfaces, so a lookup through either hook can be checked against
// the same stub's address. The overrides are inert because the tests compare pointers and call
// nothing on the stub.
class CStubFlow : public CMissionFlow, public CNetGameStarter
{
public:
  void RequestGameFlow(CJWindow* /*window*/, int /*step*/) override {}
  int GetMissionNumber(const CMissionDescription* /*description*/) const override { return 0; }
  float GetDisplayedMissionTime() override { return 0.0f; }
  CObjectivesList* GetPlayerObjectives() override { return nullptr; }
  void ResetTeamAndRespawn(const std::vector<int>& /*rosterIndices*/) override {}
  bool HostOrJoinNetGame(CJWindow* /*window*/, const SDiscoveredSession* /*session*/, const char* /*playerName*/,
                         const char* /*sessionName*/) override
  {
    return false;
  }
};

// Sets three hooks and leaves the rest at the defaults of SGameHooks; the first test relies on
// that when it expects inGameCommands to be null.
SGameHooks HooksOf(CStubFlow& flow, CControlLock& lock)
{
  SGameHooks hooks;
  hooks.missionFlow = &flow;
  hooks.netGameStarter = &flow;
  hooks.controlLock = &lock;
  return hooks;
}

class GameHooksTest : public ::testing::Test
{
protected:
  // The hooks hold raw pointers to the fixture's members, so both games are cleared while those
  // members still exist and nothing carries over into the next test. Some tests have cleared a
  // game already, so clearing a game twice must be harmless.
  void TearDown() override
  {
    CGameHooks::Clear(&m_host);
    CGameHooks::Clear(&m_client);
  }

  CKitGame m_host;
  CKitGame m_client;
  CStubFlow m_hostFlow;
  CStubFlow m_clientFlow;
  CKitCountingLock m_hostLock;
  CKitCountingLock m_clientLock;
};
} // namespace

TEST_F(GameHooksTest, EachGameFindsItsOwnObjects)
{
  CGameHooks::Register(&m_host, HooksOf(m_hostFlow, m_hostLock));
  CGameHooks::Register(&m_client, HooksOf(m_clientFlow, m_clientLock));

  EXPECT_EQ(CGameHooks::Find(&m_host).netGameStarter, &m_hostFlow);
  EXPECT_EQ(CGameHooks::Find(&m_client).netGameStarter, &m_clientFlow);
  EXPECT_EQ(CGameHooks::FindMissionFlow(&m_host), &m_hostFlow);
  EXPECT_EQ(CGameHooks::FindControlLock(&m_host), &m_hostLock);
  EXPECT_EQ(CGameHooks::Find(&m_host).inGameCommands, nullptr) << "an object the game did not give stays null";
}

TEST_F(GameHooksTest, AGameThatRegisteredNoneFindsTheCurrentObjects)
{
  CGameHooks::Register(&m_host, HooksOf(m_hostFlow, m_hostLock));
  const CKitGame other;

  // Find answers strictly for the game it is given and yields null hooks here, while
  // FindMissionFlow and FindControlLock fall back to the current objects.
  EXPECT_EQ(CGameHooks::Find(&other).netGameStarter, nullptr);
  EXPECT_EQ(CGameHooks::FindMissionFlow(&other), &m_hostFlow);
  // A null game takes the same fallback as an unregistered one.
  EXPECT_EQ(CGameHooks::FindControlLock(nullptr), &m_hostLock);
}

TEST_F(GameHooksTest, TheLastRegisteredAreCurrentUntilTheirGameGoes)
{
  CGameHooks::Register(&m_host, HooksOf(m_hostFlow, m_hostLock));
  CGameHooks::Register(&m_client, HooksOf(m_clientFlow, m_clientLock));
  EXPECT_EQ(GetMissionFlow(), &m_clientFlow);

  // The older game goes first here: its own entry must vanish without touching the current hooks,
  // which belong to the client.
  CGameHooks::Clear(&m_host);
  EXPECT_EQ(GetMissionFlow(), &m_clientFlow) << "the newer game's objects stay current";
  EXPECT_EQ(GetControlLock(), &m_clientLock);
  EXPECT_EQ(CGameHooks::Find(&m_host).missionFlow, nullptr);

  // The host is already gone, so clearing the client leaves no current objects at all.
  CGameHooks::Clear(&m_client);
  EXPECT_EQ(GetMissionFlow(), nullptr);
  EXPECT_EQ(GetControlLock(), nullptr);
}

TEST_F(GameHooksTest, RegisteringAgainReplacesTheGamesObjects)
{
  CGameHooks::Register(&m_host, HooksOf(m_hostFlow, m_hostLock));
  // The second registration takes the place of the first instead of stacking on it, so the single
  // Clear below must not bring m_hostFlow back.
  CGameHooks::Register(&m_host, HooksOf(m_clientFlow, m_clientLock));

  EXPECT_EQ(CGameHooks::Find(&m_host).missionFlow, &m_clientFlow);
  CGameHooks::Clear(&m_host);
  EXPECT_EQ(CGameHooks::Find(&m_host).missionFlow, nullptr) << "one clear forgets the game";
}
