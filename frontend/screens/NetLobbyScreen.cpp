/*
 * Runs the lobby in which a host picks a mission and starts it for the connected players. The host
 * repeats its mission mask and selection to the others, counts down after the start button is
 * clicked and sends the start once the count is over and the used slots are ready. The Receive
 * methods apply such messages: they rebuild or reselect the list, show the count, answer ready, or
 * note the mission to start. Update then acts on that note, so host and client both leave through
 * StartMission. The constructor ties the screen to one game, and ForgetGame undoes that tie on
 * Destroy or destruction.
 */
#include "frontend/screens/NetLobbyScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/lists/LobbyPlayerList.h"
#include "frontend/messages/LobbyMessage.h"
#include "frontend/orvane/OrvaneNetLobbyMenu.h"
#include "frontend/panels/LobbyChatInput.h"
#include "frontend/panels/LobbyChatWindow.h"
#include "frontend/panels/LobbyMissionText.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/TextPlaceholder.h"
#include "graphics/Font.h"
#include "kernel/PlayerViewTable.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "net/PlayerReadyMessage.h"
#include "net/TransportNetSession.h"
#include "rules/DialogScript.h"
#include "ui/JListBox.h"
#include "ui/JMenuButton.h"
#include "world/LayerGame.h"

#include <cmath>

TOpenScreens<CNetLobbyScreen> CNetLobbyScreen::s_open;

namespace
{
constexpr const char* kLobbyGroup = "Net Lobby";
constexpr const char* kLobbyListFont = "Orvane Small";
constexpr const char* kNetGameSection = "Net Game";
constexpr const char* kGameInfoKey = "Game Info";
// The mission mask has 32 bits, so mission numbers that differ by 32 share a bit: 3 and 35 both
// use bit 3.
constexpr int kMissionBits = 32;

CFont* FindLobbyFont()
{
  CFontTable& fonts = GetFontTable();
  return fonts.FindFont(kLobbyListFont);
}

void PlaceAt(CJWindow* window, const SIntPair* point)
{
  if (window != nullptr && point != nullptr) {
    window->MoveTo(point->x, point->y);
  }
}
} // namespace

// The order of the steps matters. The mission list needs the windows, FollowHostSelection accepts
// only missions already in the list, and the layout is applied last, when there are windows to
// place.
CNetLobbyScreen::CNetLobbyScreen(CJWindow* parent)
    : CBackgroundScreen(parent, "Net Lobby", kLobbyGroup, "Background", kMenuId), m_game(GetLayerGame()),
      m_hold(s_open, this, m_game)
{
  BeginLogSection("Net Lobby");
  RegisterLobbyTexts();
  COrvaneNetLobbyMenu* layout = GetLayout();
  if (IsHost()) {
    // Only the host reads its mask from the settings; a client takes the host's mask in
    // ReceiveState.
    m_missionMask = static_cast<std::uint32_t>(
        ReadSettingInt(GetSettingsFileName(), kNetGameSection, kGameInfoKey, kDefaultMissionMask));
  }
  CreateButtons(layout);
  CreateWindows(layout);
  SetDefaultButton(m_exitButton);
  // Ready flags left from an earlier screen would otherwise satisfy the check in RunCountdown
  // before anyone here has answered.
  MissionScreen::ClearReadyFlags(m_game);
  BuildMissionList();
  if (CInGameCommands* commands = CGameHooks::FindInGameCommands(m_game)) {
    CLobbyChatWindow* chat = m_chatWindow;
    // The handler keeps a bare pointer to the chat window, so ForgetGame has to remove it before
    // the window is destroyed.
    commands->SetTextLineHandler([chat](const char* line) { chat->AddLine(line); });
  }
  if (const COrvaneSaveData* state = GetLiveState()) {
    FollowHostSelection(state->GetMissionProgress().GetNextMission());
  }
  RefreshLayout();
  EndLogSection();
}

CNetLobbyScreen::~CNetLobbyScreen()
{
  ForgetGame();
}

void CNetLobbyScreen::Destroy()
{
  ForgetGame();
  CBackgroundScreen::Destroy();
}

// Reached from both Destroy and the destructor. The flag makes the second call do nothing; without
// it, that call could clear a text handler set by a newer lobby of the same game.
void CNetLobbyScreen::ForgetGame()
{
  if (m_gameForgotten) {
    return;
  }
  m_gameForgotten = true;
  if (CInGameCommands* commands = CGameHooks::FindInGameCommands(m_game)) {
    commands->SetTextLineHandler(nullptr);
  }
  m_hold.Release();
}

CNetLobbyScreen* CNetLobbyScreen::FindOpen(const CLayerGame* game)
{
  return s_open.Find(game);
}

CNetLobbyScreen* BuildNetLobbyScreen(CJWindow* parent)
{
  return new CNetLobbyScreen(parent);
}

void RegisterLobbyTexts()
{
  CLocalizedTextTable::DeclareText(CNetLobbyScreen::kCountdownText);
}

COrvaneNetLobbyMenu* CNetLobbyScreen::GetLayout() const
{
  return GetMenuDefinitionOf<COrvaneNetLobbyMenu>();
}

COrvaneSaveData* CNetLobbyScreen::GetLiveState() const
{
  return MissionScreen::FindLiveState(m_game);
}

bool CNetLobbyScreen::IsHost() const
{
  const CNetSession* session = m_game != nullptr ? m_game->GetNetSession() : nullptr;
  // Without a session this machine counts as the host, so it gets the start button and a usable
  // mission list.
  return session == nullptr || session->IsHost();
}

void CNetLobbyScreen::CreateButtons(COrvaneNetLobbyMenu* layout)
{
  // On a client m_startButton stays null, which is why later uses of it test for null and PlaceAt
  // accepts it.
  if (IsHost()) {
    m_startButton =
        AddLayoutButton(this, kLobbyGroup, "&Start", LayoutField(layout, &COrvaneNetLobbyMenu::GetStartButton));
  }
  m_exitButton = AddLayoutButton(this, kLobbyGroup, "E&xit", LayoutField(layout, &COrvaneNetLobbyMenu::GetExitButton));
}

void CNetLobbyScreen::CreateWindows(COrvaneNetLobbyMenu* layout)
{
  CFont* lobbyFont = FindLobbyFont();
  m_chatWindow = new CLobbyChatWindow(this);
  m_chatWindow->SetMargin(LayoutField(layout, &COrvaneNetLobbyMenu::GetChatMarginSize));
  AddChild(m_chatWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);

  m_playerList = new CLobbyPlayerList(this);
  m_playerList->SetSession(m_game != nullptr ? m_game->GetNetSession() : nullptr);
  m_playerList->SetFirstNamePoint(LayoutField(layout, &COrvaneNetLobbyMenu::GetPlayerNamePos));
  AddChild(m_playerList, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);

  m_missionListWindow = new CJImageWindow(this, nullptr, kLobbyGroup, "Mission List Window");
  AddChild(m_missionListWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // The list box is given the address of m_missions, so it shows this screen's own list, which
  // BuildMissionList refills.
  m_missionList = new CJListBox(m_missionListWindow, &m_missions, CJListBox::kUnlimitedWidth, 0);
  if (lobbyFont != nullptr) {
    m_missionList->SetFont(lobbyFont);
  }
  m_missionList->SetFlat(true);
  m_missionListWindow->AddChild(m_missionList, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // Clients cannot pick a mission; their selection moves through FollowHostSelection.
  m_missionList->Enable(IsHost());

  m_chatInput = new CLobbyChatInput(this);
  m_chatInput->SetFieldPoint(LayoutField(layout, &COrvaneNetLobbyMenu::GetChatFieldInputPos));
  AddChild(m_chatInput, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_sendButton =
      AddLayoutButton(m_chatInput, kLobbyGroup, "Se&nd", LayoutField(layout, &COrvaneNetLobbyMenu::GetSendChatButton));
  m_chatInput->SetSendButton(m_sendButton);

  m_missionText = new CLobbyMissionText(this);
  if (lobbyFont != nullptr) {
    m_missionText->SetFont(lobbyFont);
  }
  m_missionText->SetTextPoint(LayoutField(layout, &COrvaneNetLobbyMenu::GetMissionDescTextPos));
  AddChild(m_missionText, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

void CNetLobbyScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  COrvaneNetLobbyMenu* layout = GetLayout();
  // Without a layout, or before the mission list exists, the windows stay where they are.
  if (layout == nullptr || m_missionList == nullptr) {
    return;
  }
  PlaceAt(m_chatWindow, &layout->GetChatPos());
  PlaceAt(m_playerList, &layout->GetPlayerListPos());
  PlaceAt(m_missionListWindow, &layout->GetMissionListPos());
  PlaceAt(m_chatInput, &layout->GetChatInputPos());
  PlaceAt(m_missionText, &layout->GetMissionDescPos());
  PlaceAt(m_startButton, &layout->GetStartButton().pos);
  PlaceAt(m_exitButton, &layout->GetExitButton().pos);
  PlaceAt(m_sendButton, &layout->GetSendChatButton().pos);
  const SIntPair margin = layout->GetChatMarginSize();
  // The list reuses the chat margin on all four sides: a margin of 8 by 6 in a window of 200 by
  // 100 gives the rectangle 8, 6, 192, 94.
  m_missionList->SetRect(CRect(margin.x, margin.y, m_missionListWindow->GetWidth() - margin.x,
                               m_missionListWindow->GetHeight() - margin.y));
  m_chatInput->RefreshLayout();
}

void CNetLobbyScreen::Draw(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  const CFont* font = GetFont();
  COrvaneNetLobbyMenu* layout = GetLayout();
  // Drawn after the base screen so that the count lies on top; nothing is drawn until a countdown
  // message has set the seconds.
  if (target == nullptr || font == nullptr || m_secondsShown == kNoSecondsShown) {
    return;
  }
  const SIntPair point = layout != nullptr ? layout->GetCountdownPos() : SIntPair{0, 0};
  font->DrawString(target, GetScrollX() + point.x, GetScrollY() + point.y, GetCountdownLine().c_str());
}

std::string CNetLobbyScreen::GetCountdownLine() const
{
  if (m_secondsShown == kNoSecondsShown) {
    return "";
  }
  // The number replaces the "%d" of the translated text, so each translation can place it where
  // its wording needs it.
  return FillPlaceholder(Translate(kCountdownText), "%d", std::to_string(m_secondsShown));
}

bool CNetLobbyScreen::IsMissionIndex(int missionIndex)
{
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  // An index within the range can still have no mission, so the entry itself is tested too.
  return missionIndex >= 0 && missionIndex < table.GetEntryCount() && table.GetMission(missionIndex) != nullptr;
}

// Refills the list from the mission table, keeping named missions that are available in net games
// and whose bit is set in the mask. The key of each entry is its table index, while the bit comes
// from its mission number: number 35 gives bit 3, so it is listed when the mask contains 8.
void CNetLobbyScreen::BuildMissionList()
{
  // Read before the list is cleared, so the selection can be restored below if its mission is
  // still listed.
  const int selected = GetSelectedMission();
  m_missions.Clear();
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  for (int index = 0; index < table.GetEntryCount(); ++index) {
    const CMissionDescription* mission = table.GetMission(index);
    if (mission == nullptr || mission->GetMissionName() == nullptr || mission->GetMissionName()[0] == '\0' ||
        !mission->IsAvailableInNetGame()) {
      continue;
    }
    const int bit = table.GetMissionNumber(index) % kMissionBits;
    if ((m_missionMask & (1u << bit)) != 0) {
      m_missions.Add(index, Translate(mission->GetMissionName()));
    }
  }
  m_missionList->SetListSource(&m_missions, false);
  m_missionList->SelectByKey(m_missions.HasKey(selected) ? selected : kNoMission, true);
}

int CNetLobbyScreen::GetSelectedMission() const
{
  return m_missionList != nullptr ? m_missionList->GetSelectedKey() : kNoMission;
}

void CNetLobbyScreen::FollowHostSelection(int missionIndex)
{
  // The host's state arrives repeatedly; an unchanged selection returns here and the text is not
  // set again. A mission outside the list leaves the selection as it is.
  if (missionIndex == GetSelectedMission() || !m_missions.HasKey(missionIndex)) {
    return;
  }
  m_missionList->SelectByKey(missionIndex, true);
  ShowMissionText(missionIndex);
}

void CNetLobbyScreen::ShowMissionText(int missionIndex)
{
  // Cleared first, so a mission without a lobby script or text, or an index that is no mission,
  // leaves the panel empty instead of showing the previous description.
  m_missionText->SetMissionText("");
  const CMissionDescription* mission =
      IsMissionIndex(missionIndex) ? GetMissionDescriptionTable().GetMission(missionIndex) : nullptr;
  if (mission == nullptr || mission->GetNetLobbyScript() == 0 || mission->GetNetLobbyText() == 0) {
    return;
  }
  if (const CDialogScript* script = GetDialogScriptTable().GetScript(mission->GetNetLobbyScript())) {
    m_missionText->SetMissionText(script->GetText(mission->GetNetLobbyText()));
  }
}

void CNetLobbyScreen::ReceiveSelectMission(int missionIndex)
{
  if (missionIndex == kNoMission || IsMissionIndex(missionIndex)) {
    FollowHostSelection(missionIndex);
  }
}

void CNetLobbyScreen::ReceiveStart(int missionIndex)
{
  if (IsMissionIndex(missionIndex)) {
    // Only noted here. Update sees it and calls StartMission, so the game flow is not changed
    // while the message is still being handled.
    m_startMission = missionIndex;
  }
}

void CNetLobbyScreen::ReceiveCountdown(int seconds, int missionIndex)
{
  if (IsMissionIndex(missionIndex)) {
    FollowHostSelection(missionIndex);
  }
  m_secondsShown = seconds;
  // One answer per lobby: the host waits for it before it starts, so it is
  // always in time, while an answer to a later count could reach the host
  // after the start, where the next screen would take it for its own ready.
  if (m_readyAnswered) {
    return;
  }
  if (CNetPacket* packet = m_game != nullptr ? m_game->GetPlayerViewTable()->GetPlayerToHostPacket(0) : nullptr) {
    CPlayerReadyMessage::GetInstance().Write(*packet);
    // Set only when a packet was there to write to; otherwise the next countdown message tries
    // again.
    m_readyAnswered = true;
  }
}

void CNetLobbyScreen::ReceiveState(std::uint32_t mask, int missionIndex)
{
  // The mask is handled before the selection, because the host's mission may be listed only after
  // the rebuild. An unchanged mask skips the rebuild.
  if (mask != m_missionMask) {
    m_missionMask = mask;
    BuildMissionList();
  }
  if (IsMissionIndex(missionIndex)) {
    FollowHostSelection(missionIndex);
  }
}

void CNetLobbyScreen::OnNotify(CJWindow* sender, int code)
{
  // The null test is needed because m_startButton is null on a client and would match a null
  // sender.
  if (sender != nullptr && (sender == m_startButton || sender == m_exitButton || sender == m_sendButton ||
                            sender == m_chatInput || sender == m_missionList)) {
    OnButton(sender, code);
    return;
  }
  CBackgroundScreen::OnNotify(sender, code);
}

void CNetLobbyScreen::OnButton(CJWindow* sender, int code)
{
  if (sender == m_missionList && code == kNotifyValueChanged) {
    const int mission = GetSelectedMission();
    if (IsHost()) {
      // Starts at player 1, as the host's own list already shows the choice.
      SendToPlayers(1, CLobbyMessage::SelectMission, mission, 0);
    }
    ShowMissionText(mission);
    return;
  }
  if (code != kNotifyClick) {
    return;
  }
  // A click only starts the count; RunCountdown decides when the mission begins. The flag keeps a
  // second click from restarting it.
  if (sender == m_startButton && m_startButton != nullptr && !m_countdownRunning) {
    m_startButton->Enable(false);
    m_countdownRunning = true;
    m_countdown = kCountdownSeconds;
  } else if (sender == m_exitButton) {
    // Leaving needs a parent to put the main menu into; without one LeaveToMainMenu just closes
    // the screen.
    LeaveToMainMenu();
  } else if ((sender == m_sendButton || sender == m_chatInput) && m_chatInput->HasLine()) {
    SendChatLine();
  }
}

void CNetLobbyScreen::SendChatLine()
{
  if (CInGameCommands* commands = CGameHooks::FindInGameCommands(m_game)) {
    commands->SendChatText(m_chatInput->GetLine());
  }
  m_chatInput->ClearLine();
}

void CNetLobbyScreen::LeaveToMainMenu()
{
  if (GetParent() == nullptr) {
    Close();
    return;
  }
  ReplaceWith(new CMainMenuScreen(GetParent(), false), false);
}

// Writes one lobby message into the host-to-player packet of each player from firstPlayer up.
// Selection and state start at 1, while countdown and start begin at 0 so that player 0 goes
// through the same Receive methods as the others.
void CNetLobbyScreen::SendToPlayers(int firstPlayer, int kind, std::int32_t first, std::int32_t second)
{
  CPlayerViewTable* table = m_game != nullptr ? m_game->GetPlayerViewTable() : nullptr;
  const CLobbyMessage& message = CLobbyMessage::Get(static_cast<CLobbyMessage::EKind>(kind));
  for (int player = firstPlayer; table != nullptr && player < table->GetCount(); ++player) {
    message.Write(table->GetAt(player)->hostToPlayer, first, second);
  }
}

// Packets are exchanged first, so that a start they bring can be acted on in the same update. That
// test comes before the host check because both sides leave this way, and its return stops the
// host from sending further state or counts.
void CNetLobbyScreen::Update(float seconds)
{
  if (m_game != nullptr) {
    m_game->ExchangeNetworkPackets();
    if (m_game->IsHost()) {
      m_game->PumpNetworkInput();
    }
  }
  CBackgroundScreen::Update(seconds);
  m_sendButton->Enable(m_chatInput->HasLine());
  if (m_startMission != kNoMission) {
    StartMission();
    return;
  }
  if (!IsHost()) {
    return;
  }
  SendState(seconds);
  if (m_countdownRunning) {
    RunCountdown(seconds);
  } else {
    UpdateJoining();
  }
  if (m_startButton != nullptr) {
    // Set again on each host update, so the button follows the selection and stays off during the
    // countdown.
    m_startButton->Enable(!m_countdownRunning && GetSelectedMission() != kNoMission);
  }
}

void CNetLobbyScreen::StartMission()
{
  // Update comes here on every pass while the screen remains open, so the flag limits the flow
  // request to one.
  if (m_startRequested) {
    return;
  }
  m_startRequested = true;
  if (COrvaneSaveData* state = GetLiveState()) {
    // The mission is stored before the flow is asked to move on, so it is in place when the
    // network start step runs.
    state->GetMissionProgress().SetNextMission(m_startMission);
  }
  if (CMissionFlow* flow = MissionScreen::FindFlow(m_game)) {
    flow->RequestGameFlow(this, kNetworkStartStep);
  }
}

void CNetLobbyScreen::SendState(float seconds)
{
  m_stateTimer -= seconds;
  if (m_stateTimer < 0.0f) {
    // Repeating mask and selection lets a player who joins late catch up without asking for them.
    SendToPlayers(1, CLobbyMessage::State, static_cast<std::int32_t>(m_missionMask), GetSelectedMission());
    m_stateTimer = kStateInterval;
  }
}

void CNetLobbyScreen::RunCountdown(float seconds)
{
  if (m_startSent) {
    return;
  }
  const float before = m_countdown;
  m_countdown -= seconds;
  // A message goes out when the whole part drops, and carries the value just left: a step from 5.0
  // to 4.9 sends 5, then nothing follows until a step such as 4.02 to 3.97 sends 4. One long step
  // from 4.2 to 2.1 sends only 4.
  const auto wholeBefore = static_cast<int>(std::trunc(before));
  if (static_cast<int>(std::trunc(m_countdown)) < wholeBefore) {
    SendToPlayers(0, CLobbyMessage::Countdown, wholeBefore, GetSelectedMission());
  }
  // Both conditions must hold, so a slow answer delays the start beyond the end of the count.
  // Passing false means that without a session the start is not sent.
  if (m_countdown > 0.0f || !MissionScreen::AreAllPlayersReady(m_game, false)) {
    return;
  }
  // Once: every machine leaves on the start it receives.
  SendToPlayers(0, CLobbyMessage::Start, GetSelectedMission(), 0);
  m_startSent = true;
  // Joining exists only on the transport session. Another kind of session, or none, gives null
  // from the cast and is skipped.
  if (auto* session = dynamic_cast<CTransportNetSession*>(m_game != nullptr ? m_game->GetNetSession() : nullptr)) {
    session->DisableJoining();
  }
}

// Keeps joining open while either of the two slots is free, so a place becomes available again
// when a player leaves. Update does not call this during the countdown; from then on joining keeps
// its last setting until RunCountdown closes it with the start.
void CNetLobbyScreen::UpdateJoining()
{
  auto* session = dynamic_cast<CTransportNetSession*>(m_game != nullptr ? m_game->GetNetSession() : nullptr);
  if (session == nullptr) {
    return;
  }
  if (session->IsSlotInUse(0) && session->IsSlotInUse(1)) {
    session->DisableJoining();
  } else {
    session->EnableJoining();
  }
}
