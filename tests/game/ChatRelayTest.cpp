// Chat over a loopback session: a player's line reaches every player as
// "name: text", cleaned and cut; a flood is cut to a few lines a step; a
// sender whose slot is gone is not relayed; the chat windows send and show
// the lines.

#include "frontend/hooks/InGameCommands.h"
#include "frontend/windows/ChatOutputList.h"
#include "game/Orvane.h"
#include "game/messages/ChatMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetSession.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;

class ChatRelayTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client));
    // As a session does when the player joins.
    CNetSession* session = m_host->GetNetSession();
    session->SetSlotName(CNetSession::kHostId, "Hostess");
    session->MarkSlotInUse(m_host->GetPlayerViewTable()->GetAt(1)->networkId, true);
    session->SetSlotName(m_host->GetPlayerViewTable()->GetAt(1)->networkId, "Ann");
    m_host->GetRoles().GetNetMessages().SetTextLineHandler(
        [this](const char* line) { m_hostLines.emplace_back(line); });
    m_client->GetRoles().GetNetMessages().SetTextLineHandler(
        [this](const char* line) { m_clientLines.emplace_back(line); });
    const int clientSlot = m_host->GetPlayerViewTable()->GetAt(1)->networkId;
    m_clientName = m_host->GetNetSession()->GetSlotName(clientSlot);
    m_hostName = m_host->GetNetSession()->GetSlotName(CNetSession::kHostId);
  }

  void Say(COrvane& game, const std::string& text)
  {
    CChatMessage::GetInstance().Write(game.GetPlayerViewTable()->GetAt(0)->playerToHost, text.c_str());
  }

  void Frames(int count)
  {
    for (int i = 0; i < count; ++i) {
      m_client->Update(kStep);
      m_host->Update(kStep);
      m_host->Render();
      m_client->Update(kStep);
      m_client->Render();
    }
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  std::vector<std::string> m_hostLines;
  std::vector<std::string> m_clientLines;
  std::string m_clientName;
  std::string m_hostName;
};

TEST_F(ChatRelayTest, ALineReachesEveryPlayerWithTheSendersName)
{
  Say(*m_client, "Cover me");
  Say(*m_host, "On my way");
  Frames(3);
  const std::vector<std::string> fromClient = {m_clientName + ": Cover me"};
  const std::vector<std::string> fromHost = {m_hostName + ": On my way"};
  for (const std::vector<std::string>* lines : {&m_hostLines, &m_clientLines}) {
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_NE(std::find(lines->begin(), lines->end(), fromClient[0]), lines->end());
    EXPECT_NE(std::find(lines->begin(), lines->end(), fromHost[0]), lines->end());
  }
}

TEST_F(ChatRelayTest, LinesAreCleanedCutAndNeverFormats)
{
  Say(*m_client, "a\x07\x1b[2Jb %s %n %x\tc" + std::string(400, 'z'));
  Frames(3);
  ASSERT_EQ(m_clientLines.size(), 1u);
  const std::string expected = "a[2Jb %s %n %xc" + std::string(kMaxChatLength - 15, 'z');
  EXPECT_EQ(m_clientLines[0], m_clientName + ": " + expected);
  EXPECT_EQ(m_hostLines, m_clientLines);
}

TEST_F(ChatRelayTest, AFloodIsCutToAFewLinesAStep)
{
  for (int i = 0; i < 50; ++i) {
    Say(*m_client, "spam " + std::to_string(i));
  }
  Frames(3);
  ASSERT_EQ(m_hostLines.size(), 4u);
  EXPECT_EQ(m_hostLines.back(), m_clientName + ": spam 3");
  Say(*m_client, "later");
  Frames(3);
  EXPECT_EQ(m_hostLines.back(), m_clientName + ": later");
}

TEST_F(ChatRelayTest, APlayerWhoseSlotIsGoneIsNotRelayed)
{
  m_host->GetPlayerViewTable()->GetAt(1)->networkId = 7;
  m_host->GetRoles().GetNetMessages().BroadcastChatLine("ghost", 1);
  m_host->GetRoles().GetNetMessages().BroadcastChatLine("nobody", 5);
  Frames(2);
  EXPECT_TRUE(m_hostLines.empty());
  EXPECT_TRUE(m_clientLines.empty());
}

// What the host's players read, in play, when the other player's session
// ends: the line with the name as it stood, relayed like any chat line of
// the host's own, so under the host's name.
TEST_F(ChatRelayTest, APlayerWhoLeavesIsAnnouncedOnTheHostsOwnChat)
{
  const int clientSlot = m_host->GetPlayerViewTable()->GetAt(1)->networkId;
  m_host->GetRoles().GetPlayers().GetPlayerTable()->OnPlayerLeft(clientSlot);
  for (int i = 0; i < 3; ++i) {
    m_host->Update(kStep);
    m_host->Render();
  }
  EXPECT_EQ(m_hostLines, std::vector<std::string>{m_hostName + ": Ann has left the game."});
  EXPECT_EQ(m_host->GetPlayerViewTable()->GetCount(), 1);
}

TEST_F(ChatRelayTest, LinesWithoutAHandlerAreDroppedAtTheNextStep)
{
  m_client->GetRoles().GetNetMessages().SetTextLineHandler(nullptr);
  Say(*m_host, "unheard");
  Frames(3);
  m_client->GetRoles().GetNetMessages().SetTextLineHandler(
      [this](const char* line) { m_clientLines.emplace_back(line); });
  Frames(1);
  EXPECT_TRUE(m_clientLines.empty());
  EXPECT_EQ(m_hostLines.size(), 1u);
}

TEST_F(ChatRelayTest, TheChatInputsTextGoesOutAsTheLocalPlayersChatMessage)
{
  m_client->GetRoles().GetBars().SendChatText("Cover me");
  Frames(3);
  EXPECT_EQ(m_hostLines, (std::vector<std::string>{m_clientName + ": Cover me"}));
}

TEST_F(ChatRelayTest, TheChatOutputListShowsTheLinesTheGameReceives)
{
  ASSERT_EQ(GetInGameCommands(), &m_client->GetRoles().GetBars());
  {
    CChatOutputList list(nullptr);
    list.Show(false);
    Say(*m_host, "On my way");
    Frames(3);
    EXPECT_TRUE(list.IsVisible());
    ASSERT_EQ(list.GetLineCount(), 1);
    EXPECT_EQ(list.GetLine(0), m_hostName + ": On my way");
  }
  // Gone with the list: the lines are dropped again.
  Say(*m_host, "unheard");
  Frames(3);
  EXPECT_EQ(GetGameChatOutputList(), nullptr);
}

// The rule one character at a time, as the sender's text is read.
std::string CleanedByCharacter(const std::string& text, std::size_t maxLength)
{
  std::string kept;
  for (char character : text) {
    if (character == '\0' || kept.size() == maxLength) {
      break;
    }
    if (static_cast<unsigned char>(character) >= 32 && character != 127) {
      kept += character;
    }
  }
  return kept;
}

TEST(ChatTextCleaning, EveryDroppedCharacterAtEveryPlaceAndEveryCut)
{
  // Runs of eight are copied whole: a character to drop in any of a run's
  // places, and a cut inside or at the end of a run, must give what the
  // rule gives one character at a time. Bytes from 128 up stay.
  const std::string line = "Moving up\xe9 the left side now, cover\xff me";
  for (char dropped : {'\0', '\x01', '\x1f', '\x7f'}) {
    for (std::size_t at = 0; at <= line.size(); ++at) {
      std::string text = line;
      text.insert(at, 1, dropped);
      for (std::size_t maxLength : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                    std::size_t{16}, std::size_t{30}, kMaxChatLength}) {
        std::string cleaned(maxLength + 1, '?');
        const std::size_t kept = CleanChatText(text, cleaned.data(), maxLength);
        const std::string expected = CleanedByCharacter(text, maxLength);
        ASSERT_EQ(kept, expected.size()) << "dropped " << int(dropped) << " at " << at << ", cut " << maxLength;
        EXPECT_EQ(cleaned.substr(0, kept), expected) << "dropped " << int(dropped) << " at " << at;
        EXPECT_EQ(cleaned[kept], '\0');
      }
    }
  }
}

} // namespace
