// The mind-control item's voice-overs on a client joined to a host by the
// loopback session: a take-over the host refuses, and the end of a control
// when the energy runs out, each play their level sound on the client whose
// player selected the holder.

#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"

#include "ai/control/PlayerAI.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/orvane/OrvanePsycheDisplacementInventoryItem.h"
#include "net/NetSession.h"
#include "sound/SoundBank.h"

#include "kit/game/KitEmptyMap.h"
#include "kit/game/KitLoopbackGames.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitPsycheDisplacementItem.h"
#include "kit/missions/KitSelectableBit.h"
#include "kit/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A second is 16 steps; the item's energy lasts 5 s.
constexpr float kMindStep = 0.0625f;
// 200 steps of 0.0625 s make 12.5 s, well beyond the 80 steps that 5 s of energy take. The limit
// only keeps a control that never ends from hanging the test.
constexpr int kMaxMindSteps = 200;
// Level sounds in name order.
constexpr int kBreakVoice = 0;
constexpr int kRefusedVoice = 1;
// A tenth of a second each at 22050 frames a second.
constexpr int kVoiceFrames = 2205;

// Builds a small game on disk, starts a host and a client on it, and gives the host a team member
// who holds the item and is selected by player 1, the client. The test then drives the item on the
// host alone, carries the result over and asks the level sound bank which voice is playing.
class PsycheVoiceOverLoopbackTest : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    ASSERT_TRUE(ModelTest::WriteSquadMemberModel());
    Kit::ListInterfaceMarkers();
    FillKitInventoryTypes();
    for (const char* definition : {"Mind", "Psyche Displacement Controller"}) {
      WriteFile(std::string("Inventory/Item Definitions/") + definition + ".txt",
                "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    }
    // Each definition is an empty block, which is enough to be listed; the count proves that both
    // were read.
    ASSERT_EQ(LoadInventoryDefinitions(), 2);
    WriteWav("Levels/Break.wav", 1, 16, 22050, kVoiceFrames);
    WriteWav("Levels/Refused.wav", 1, 16, 22050, kVoiceFrames);
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Mind", 640, 480));

    ASSERT_NO_FATAL_FAILURE(Kit::StartLoopbackGames(m_host, m_client, "Mind"));
    // The voices are addressed by their index in this bank, so just these two files may be in the
    // folder: Break is 0 and Refused is 1.
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 2);
    m_map = m_host->GetPlayerLayer(0);
    ASSERT_NE(m_map, nullptr);
    // Both players are registered by network id and put on the same map of the host.
    for (int p = 0; p < 2; ++p) {
      m_host->GetOrvaneSaveData().AddNetPlayer(m_host->GetPlayerViewTable()->GetAt(p)->networkId);
      m_host->SetPlayerLayer(m_map, p);
    }
    m_host->GetRoles().GetTuning().SetSelectableCategoryMask(kSelectableBit);

    m_holder = Add(new CEntityOrvaneTeamMember(), 100.0f, kSelectableBit);
    // The team has to be set before the click, which picks the member by its place in the team,
    // here 0. The last argument is the player who clicks.
    m_host->GetOrvaneSaveData().GetTeam().SetCurrentTeam({m_holder});
    m_host->GetRoles().GetPlayers().ClickTeamMember(0, true, false, false, false, 1);
    ASSERT_EQ(m_host->GetOrvaneSaveData().GetSelections().GetSelectedCount(1), 1);
    m_item = Kit::MakePsycheDisplacementItem();
    ASSERT_TRUE(m_holder->GetInventory()->AddItem(m_item));
  }

  void TearDown() override
  {
    // The games go first, while the sounds, definitions and models their parts use are still
    // listed.
    m_client.reset();
    m_host.reset();
    GetLevelSoundBank().Clear();
    GetInventoryDefinitionTable().Clear();
    GetModelTable().SetEntries(nullptr, 0);
    CSoundTest::TearDown();
  }

  template <class Part> Part* Add(Part* part, float x, std::uint32_t categories)
  {
    // The reset comes first, since it would otherwise undo the model, position and flags set
    // below.
    part->ResetProperties();
    part->SetModel(1);
    part->SetPosition(x, 100.0f);
    part->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints | categories);
    EXPECT_TRUE(m_map->AddPart(part));
    return part;
  }

  static bool Speaks(int voice) { return GetLevelSoundBank().GetSample(voice)->CheckPlaying(); }

  CScreenDepthScope m_screen{16};
  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  CLayer* m_map = nullptr;
  CEntityOrvaneTeamMember* m_holder = nullptr;
  COrvanePsycheDisplacementInventoryItem* m_item = nullptr;
};

TEST_F(PsycheVoiceOverLoopbackTest, RefusalsAndTheEndOfAControlAreHeardOnTheClient)
{
  struct SCase {
    const char* what;
    std::uint32_t targetCategories;
    bool targetHasPlayerAI;
    bool takenOver; // the control runs until its energy is out
    int expectedVoice;
  };
  // The first two targets are refused for different reasons, one for its selectable category and
  // the other for its player AI. The third has neither, so the control begins.
  const SCase cases[] = {
      {"a team member", kSelectableBit, false, false, kRefusedVoice},
      {"a player-controlled character", 0, true, false, kRefusedVoice},
      {"an enemy whose control runs out", 0, false, true, kBreakVoice},
  };
  float x = 200.0f;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // x grows before it is used, so the targets stand at 300, 400 and 500, apart from each other
    // and from the holder at 100.
    auto* target = Add(new CEntityCharacter(), x += 100.0f, c.targetCategories);
    if (c.targetHasPlayerAI) {
      auto* player = new CPlayerAI;
      player->ResetProperties();
      target->AddAI(player);
    }
    m_holder->SetCurrentTarget(target);
    // This call attempts the take-over, so the target must be set before it; IsActive then tells
    // whether the control began.
    m_item->StartReuseDelay(m_holder);
    ASSERT_EQ(m_item->IsActive(), c.takenOver);
    // A refused target leaves the item inactive and skips the loop.
    for (int step = 0; step < kMaxMindSteps && m_item->IsActive(); ++step) {
      m_item->Update(m_holder, m_holder->GetInventory(), kMindStep);
    }
    // Tells a control that ran out from a loop that merely reached its limit.
    ASSERT_FALSE(m_item->IsActive());

    Kit::CarryToClient(*m_host, *m_client);
    EXPECT_TRUE(Speaks(c.expectedVoice));
    const int otherVoice = c.expectedVoice == kBreakVoice ? kRefusedVoice : kBreakVoice;
    EXPECT_FALSE(Speaks(otherVoice)) << "only the one voice-over";
    Output().ClearCaptured();
    // 4410 frames are twice the length of a voice, so it plays to its end. Without this the second
    // refusal could pass on the sound of the first.
    Output().Render(kVoiceFrames * 2);
    EXPECT_FALSE(Speaks(c.expectedVoice)) << "it has ended before the next case";
  }
}
} // namespace
