// The kernel's services reach the running game only through the interface
// the kernel declares: a map's keys no property takes, and the message types
// of a new player record. Without a registered game they go nowhere.

#include "kernel/RunningGame.h"
#include "core/TextObjectFile.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class CRecordingRunningGame : public CRunningGame
{
public:
  CLayer* GetActiveLayer() override { return nullptr; }
  bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile&) override
  {
    offeredKeys.push_back(std::string(key) + "=" + value);
    offeredLayer = layer;
    return std::string(key) == "Mission Goal";
  }
  void SendPartFlags(CLayerPart*) override {}
  void SendTerrainRect(CLayerPart*) override {}
  void RegisterNetMessages(CNetPacket&, CNetPacket&) override { ++registeredRecords; }
  CNetSession* GetNetSession() override { return nullptr; }

  std::vector<std::string> offeredKeys;
  CLayer* offeredLayer = nullptr;
  int registeredRecords = 0;
};

CRecordingRunningGame* g_registeredRunningGame = nullptr;

// Registers the game as the running one for the test's life; the source
// before it (none in the kernel's own program) comes back at the end.
class RunningGameTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_previousSource = GetRunningGameSource();
    g_registeredRunningGame = &m_game;
    SetRunningGameSource([]() -> CRunningGame* { return g_registeredRunningGame; });
  }
  void TearDown() override
  {
    SetRunningGameSource(m_previousSource);
    g_registeredRunningGame = nullptr;
  }

  CRecordingRunningGame m_game;
  RunningGameSource m_previousSource = nullptr;
};

std::string MapRecordOf(const std::string& lines)
{
  return "CLayerSaveData\r\n{\r\n" + lines + "}\r\n";
}

const char* const kMapWithGameKeys = "\tMission Goal=Hold the bridge\r\n"
                                     "\tOld Block=CSortList2D\r\n\t{\r\n\t\tHeight=9\r\n\t}\r\n"
                                     "\tHeight=700\r\n";

} // namespace

TEST(RunningGameAbsentTest, WithoutARegisteredGameUnknownMapKeysAreSkipped)
{
  const RunningGameSource previous = GetRunningGameSource();
  SetRunningGameSource(nullptr);
  EXPECT_EQ(GetRunningGame(), nullptr);
  CLayer layer;
  ObjectFromText(&layer.GetRecord(), MapRecordOf(kMapWithGameKeys));
  EXPECT_EQ(layer.GetRecord().GetHeight(), 700u); // the skipped block's Height was not taken
  CPlayerViewTable table(GetRunningGame());
  EXPECT_NE(table.AddPlayer(0), nullptr);
  SetRunningGameSource(previous);
}

TEST_F(RunningGameTest, UnknownMapKeysAreOfferedToTheRunningGameFirst)
{
  ASSERT_EQ(GetRunningGame(), &m_game);
  CLayer layer;
  ObjectFromText(&layer.GetRecord(), MapRecordOf(kMapWithGameKeys));
  EXPECT_EQ(m_game.offeredKeys, (std::vector<std::string>{"Mission Goal=Hold the bridge", "Old Block=CSortList2D"}));
  EXPECT_EQ(m_game.offeredLayer, &layer);
  EXPECT_EQ(layer.GetRecord().GetHeight(), 700u);
}

TEST_F(RunningGameTest, ANewPlayerRecordHasTheGameRegisterItsMessageTypes)
{
  CPlayerViewTable table(GetRunningGame());
  table.AddPlayer(0);
  table.AddPlayer(3);
  EXPECT_EQ(m_game.registeredRecords, 2);
  EXPECT_EQ(table.GetCount(), 2);
}
