/*
 * Lets the host pick the mission team while the other players watch, then plays the beam effect
 * and moves on to the mission. Add, remove and the final team are not applied where they are
 * clicked: they are written as messages into every player's packet, the host's included, and the
 * Receive methods carry them out on each machine. Continue first sends a ready query; Update sends
 * the team once the players are ready, and ReceiveTeamChosen starts the beam, the fade and the
 * request for the next step. The team itself lives in the team display window, and m_activeList
 * and m_focusedMember tie the two lists and the detail pages together.
 */
#include "frontend/screens/TeamSelectionScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/messages/TeamAddMemberMessage.h"
#include "frontend/messages/TeamChosenMessage.h"
#include "frontend/messages/TeamRemoveMemberMessage.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/panels/CharacterDisplayWindow.h"
#include "frontend/panels/MissionItemsWindow.h"
#include "frontend/panels/MissionNameWindow.h"
#include "frontend/panels/SelectionMessageWindow.h"
#include "frontend/panels/TeamDisplayWindow.h"
#include "frontend/panels/TeamInventoryWindow.h"
#include "frontend/panels/TeamSelectionRosterWindow.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kernel/PlayerViewTable.h"
#include "missions/ItemHolding.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/OrvaneSaveData.h"
#include "missions/QuellorBackground.h"
#include "missions/TeamMemberInfo.h"
#include "net/NetSession.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "sound/InterfaceSound.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"
#include "ui/JMenuButton.h"
#include "ui/Nernie.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace
{
constexpr float kTeamFadeInSeconds = 0.25f;
constexpr float kTeamFadeOutSeconds = 0.5f;
constexpr int kRightJustifiedLabel = 2;
constexpr const char* kTeamImageGroup = "Team Selection";
constexpr const char* kNoMemberText = "Select at least one team member before continuing.";
constexpr const char* kMissingItemsText = "The selected team is missing one or more required items.  Click on a RED "
                                          "required item to cycle through the team members with that item.";
constexpr const char* kQuitText = "Are you sure you want to quit the game and exit to the main menu?";
constexpr const char* kRequiredMemberText = "%s is a required team member for this mission, and cannot be removed.";

// The flag exists only to run this code during static initialisation, so the texts are declared
// before any screen is built.
const bool kTeamSelectionTextsDeclared = [] {
  for (const char* text : {" (Double-Click for description)", "NONE", "Mission", kMissingItemsText, kNoMemberText,
                           kQuitText, kRequiredMemberText}) {
    CLocalizedTextTable::DeclareText(text);
  }
  return true;
}();

// The message written into the host-to-player packet of every player
// record, the host's own included.
template <class TWrite> void WriteToEveryPlayer(CLayerGame* game, TWrite write)
{
  // Without a game or a table nothing is written and write is never called, so a caller that
  // collects results keeps its starting value.
  CPlayerViewTable* table = game != nullptr ? game->GetPlayerViewTable() : nullptr;
  for (int i = 0; table != nullptr && i < table->GetCount(); ++i) {
    write(table->GetAt(i)->hostToPlayer);
  }
}

CSequence* PreloadTableSequence(const char* name)
{
  CSequenceTable& table = GetSequenceTable();
  // A name missing from the table gives null, not an error. Most callers drop the result and want
  // only the loading; StartBeam keeps it.
  const int index = table.Find(name);
  return index >= 0 ? table.GetSequence(index) : nullptr;
}
} // namespace

TOpenScreens<CTeamSelectionScreen> CTeamSelectionScreen::s_open;

CTeamSelectionScreen* BuildTeamSelectionScreen(CJWindow* parent)
{
  return new CTeamSelectionScreen(parent);
}

CTeamSelectionScreen::CTeamSelectionScreen(CJWindow* parent)
    : CBackgroundScreen(parent, nullptr, kTeamImageGroup, "Background", kMenuId), m_game(GetLayerGame()),
      m_hold(s_open, this, m_game)
{
  BeginLogSection("Team Selection");
  PlayInterfaceSound("Ambient/Quellor Room.wav");
  if (const COrvaneSaveData* state = GetLiveState()) {
    for (int member = 0; member < state->GetTeam().GetRosterCount(); ++member) {
      // The result is dropped: the call is made so that each head icon is fetched now and not when
      // a list first draws it.
      state->GetTeam().GetRosterMember(member)->GetHeadIconFrame();
    }
  }
  COrvaneTeamSelectionMenu* layout = GetLayout();
  CMissionDescription* mission = GetMission();
  // The order matters from here: FillStartTeam needs the team display and roster windows that
  // CreateChildren makes, and RefreshLayout comes after the last button is added.
  CreateButtons(layout, mission);
  CreateChildren(layout, mission);
  FillStartTeam(mission);
  PreloadMemberSequences();
  // Only the host gets a Continue button, so m_continueButton stays null for the others and is
  // tested wherever it is used. The others report to the host instead.
  if (IsHost()) {
    m_continueButton =
        AddLayoutButton(this, kTeamImageGroup, "&Continue",
                        LayoutField(layout, &COrvaneTeamSelectionMenu::GetContinueButton), kRightJustifiedLabel);
  } else {
    MissionScreen::SendToHost(m_game, CPlayerReadyMessage::GetInstance());
  }
  PreloadRoom();
  RefreshLayout();
  EndLogSection();
  ShowPage(false);
  // This can only take a button away, never enable one: a player who is not the host ends with
  // both off.
  m_addMemberButton->Enable(m_addMemberButton->IsEnabled() && IsHost());
  m_removeMemberButton->Enable(m_removeMemberButton->IsEnabled() && IsHost());
  MissionScreen::ClearReadyFlags(m_game);
  FadeIn(kTeamFadeInSeconds);
}

CTeamSelectionScreen::~CTeamSelectionScreen()
{
  if (m_quitQuestion != nullptr) {
    // The question is a sibling window and may outlive this screen, so it must forget its owner
    // before it is closed.
    m_quitQuestion->ForgetOwner();
    m_quitQuestion->Close();
  }
  StopInterfaceSound();
}

CTeamSelectionScreen* CTeamSelectionScreen::FindOpen(const CLayerGame* game)
{
  return s_open.Find(game);
}

COrvaneSaveData* CTeamSelectionScreen::GetLiveState() const
{
  return MissionScreen::FindLiveState(m_game);
}

CMissionDescription* CTeamSelectionScreen::GetMission() const
{
  return MissionScreen::FindCurrentMission(m_game);
}

COrvaneTeamSelectionMenu* CTeamSelectionScreen::GetLayout() const
{
  return GetMenuDefinitionOf<COrvaneTeamSelectionMenu>();
}

CQuellorBackground* CTeamSelectionScreen::GetQuellorRoom() const
{
  const CMissionDescription* mission = GetMission();
  return mission != nullptr ? FindQuellorBackground(mission->GetQuellorBackground()) : nullptr;
}

int CTeamSelectionScreen::GetMaxMembers() const
{
  const CMissionDescription* mission = GetMission();
  // Without a mission the limit is 0, so the start team stays empty and nobody can be added.
  return mission != nullptr ? static_cast<int>(mission->GetMaxMembersToStart()) : 0;
}

bool CTeamSelectionScreen::IsHost() const
{
  // Without a game the screen acts as the host, so its buttons work.
  return m_game == nullptr || m_game->IsHost();
}

const std::vector<int>& CTeamSelectionScreen::GetTeam() const
{
  // A reference to the display's own list, not a copy: it changes as soon as a member is added or
  // removed.
  return m_teamDisplay->GetTeam();
}

void CTeamSelectionScreen::CreateButtons(COrvaneTeamSelectionMenu* layout, CMissionDescription* mission)
{
  m_addMemberButton = AddLayoutButton(this, kTeamImageGroup, "&Add Member",
                                      LayoutField(layout, &COrvaneTeamSelectionMenu::GetAddMemberButton));
  m_removeMemberButton = AddLayoutButton(this, kTeamImageGroup, "&Remove Member",
                                         LayoutField(layout, &COrvaneTeamSelectionMenu::GetRemoveMemberButton));
  m_exitButton =
      AddLayoutButton(this, kTeamImageGroup, "E&xit", LayoutField(layout, &COrvaneTeamSelectionMenu::GetExitButton));
  m_inventoryButton = AddLayoutButton(this, kTeamImageGroup, "&Inventory",
                                      LayoutField(layout, &COrvaneTeamSelectionMenu::GetInventoryButton));
  m_characterButton = AddLayoutButton(this, kTeamImageGroup, "&Character",
                                      LayoutField(layout, &COrvaneTeamSelectionMenu::GetCharacterInfoButton));
  // m_briefingButton stays null in a network game or for a mission without a briefing, which is
  // why OnNotify tests the sender for null before comparing.
  if (mission != nullptr && mission->ShowsBriefing() && !MissionScreen::IsNetworkGame(m_game)) {
    m_briefingButton = AddLayoutButton(this, kTeamImageGroup, "&Briefing",
                                       LayoutField(layout, &COrvaneTeamSelectionMenu::GetBriefingButton));
  }
  // Both start disabled because no list has the focus yet; EnableListButton turns on the one that
  // belongs to the active list.
  for (CJMenuButton* listButton : {m_addMemberButton, m_removeMemberButton}) {
    listButton->SetChecked(0);
    listButton->Enable(false);
  }
  SetCancelButton(m_exitButton);
}

void CTeamSelectionScreen::CreateChildren(COrvaneTeamSelectionMenu* layout, CMissionDescription* mission)
{
  m_inventoryWindow = new CTeamInventoryWindow(this, layout);
  AddChild(m_inventoryWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_characterDisplay = new CCharacterDisplayWindow(this, layout);
  AddChild(m_characterDisplay, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_teamDisplay = new CTeamDisplayWindow(*this);
  AddChild(m_teamDisplay, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_rosterWindow = new CTeamSelectionRosterWindow(*this);
  AddChild(m_rosterWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_missionItems = new CMissionItemsWindow(this, mission, LayoutField(layout, &COrvaneTeamSelectionMenu::GetSkillSize),
                                           LayoutField(layout, &COrvaneTeamSelectionMenu::GetSkillPos));
  for (CItemRequirementList* list : {&m_missionItems->GetRequiredList(), &m_missionItems->GetRecommendedList()}) {
    // The lists keep pointers to the live team and focus, so they follow changes without being
    // told. The team display must exist before this line and outlast their use of it.
    list->SetSelection(CItemRequirementList::SSelection{&m_teamDisplay->GetTeam(), &m_focusedMember});
    list->SetItemCycle([this](int definition) { CycleItem(definition); });
  }
  AddChild(m_missionItems, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_messageLine = new CSelectionMessageWindow(this, LayoutField(layout, &COrvaneTeamSelectionMenu::GetMessageSize),
                                              LayoutField(layout, &COrvaneTeamSelectionMenu::GetMessagePos));
  AddChild(m_messageLine, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  CMissionFlow* flow = MissionScreen::FindFlow(m_game);
  m_missionTitle = new CMissionNameWindow(this, layout, flow != nullptr ? flow->GetMissionNumber(mission) : 0,
                                          mission != nullptr ? mission->GetMissionName() : "");
  AddChild(m_missionTitle, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

void CTeamSelectionScreen::FillStartTeam(CMissionDescription* mission)
{
  std::vector<int>& team = m_teamDisplay->GetTeam();
  const int maxMembers = GetMaxMembers();
  for (int member : mission != nullptr ? mission->GetStartTeam() : std::vector<int>{}) {
    // Start members beyond the limit are left out in order: with three of them and a limit of 2,
    // the first two are taken.
    if (static_cast<int>(team.size()) < maxMembers) {
      team.push_back(member);
    }
  }
  // Set before the refresh, because IsListedInRoster answers no for everybody until this flag is
  // true.
  m_rosterAdded = true;
  m_rosterWindow->RefreshList();
}

void CTeamSelectionScreen::PreloadMemberSequences() const
{
  const COrvaneSaveData* state = GetLiveState();
  for (int index = 0; state != nullptr && index < state->GetTeam().GetRosterCount(); ++index) {
    const CTeamMemberInfo* member = state->GetTeam().GetRosterMember(index);
    // Members who are not available are passed over, as are those without a portrait, so nothing
    // is loaded for them.
    const COrvaneFrame* portrait = member != nullptr && member->IsAvailable() ? member->GetPortraitFrame() : nullptr;
    if (portrait == nullptr) {
      continue;
    }
    if (portrait->GetHeadModel() != 0) {
      CRefString name;
      member->GetFullName(name);
      // The head's sequence is found by the member's full name and the body's by its model's name;
      // the head model only tells whether there is a head to load.
      PreloadTableSequence(("Characters/" + std::string(name.GetText())).c_str());
    }
    if (portrait->GetBodyModel() != 0) {
      PreloadTableSequence(GetModelTable().GetName(portrait->GetBodyModel()));
    }
  }
}

void CTeamSelectionScreen::PreloadRoom() const
{
  const CQuellorBackground* room = GetQuellorRoom();
  if (room == nullptr) {
    return;
  }
  // Loaded ahead of time, so StartBeam finds the effect, the overlay and the sound ready and need
  // not load them as the beam begins.
  PreloadTableSequence("Quellor Effect");
  PreloadTableSequence("Quellor Overlay");
  if (room->GetStartMissionSound() != 0) {
    if (CSoundSample* sound = GetSoundBank().GetSample(room->GetStartMissionSound())) {
      sound->Preload(false);
    }
  }
}

bool CTeamSelectionScreen::IsListedInRoster(int rosterIndex) const
{
  // Roster and team never show the same member at once: FindEntry gives -1 for someone who is not
  // in the team, and only those are listed.
  return m_rosterAdded && m_teamDisplay->FindEntry(rosterIndex) == -1;
}

void CTeamSelectionScreen::OnFadeInDone()
{
  if (IsHost()) {
    GetSoundBank().PlaySound("Team Select Here.wav");
  }
}

void CTeamSelectionScreen::Update(float seconds)
{
  // Repeated on every update because EnableListButton turns these buttons on without asking who is
  // the host. For other players they are switched off again here.
  m_addMemberButton->Enable(m_addMemberButton->IsEnabled() && IsHost());
  m_removeMemberButton->Enable(m_removeMemberButton->IsEnabled() && IsHost());
  // Packets move before the state is looked at, so a state changed by a message handled here is
  // acted on in this same update.
  if (m_game != nullptr) {
    m_game->ExchangeNetworkPackets();
    m_game->PumpNetworkInput();
  }
  switch (m_state) {
  case StateSelecting:
    SendTeamWhenReady();
    break;
  case StateBeamStart:
    StartBeam();
    break;
  case StateBeaming:
    AdvanceBeam(seconds);
    break;
  case StateAfterBeam:
    // Here m_timer counts down, while during the beam it counts up. StateLeaving matches no case
    // above, so the fade starts only once.
    m_timer -= seconds;
    if (m_timer <= 0.0f) {
      FadeOut(kTeamFadeOutSeconds);
      m_exitCode = ExitStartPlay;
      m_state = StateLeaving;
    }
    break;
  default:
    break;
  }
  CQuellorBackground* room = GetQuellorRoom();
  for (std::uint32_t i = 0; room != nullptr && i < room->GetNernieCount(); ++i) {
    if (CNernie* decoration = room->GetNernie(i)) {
      decoration->Update(seconds);
    }
  }
  CBackgroundScreen::Update(seconds);
}

void CTeamSelectionScreen::SendTeamWhenReady()
{
  // m_teamSent keeps the team from being sent again on later updates while the answer is on its
  // way.
  if (!IsHost() || m_teamSent) {
    return;
  }
  const CNetSession* session = m_game != nullptr ? m_game->GetNetSession() : nullptr;
  // With a session every used slot must be ready; without one there is nobody to wait for, and
  // having sent the query is enough.
  const bool ready = session != nullptr ? session->AreUsedSlotsReady() : m_readyQuerySent;
  if (!ready) {
    return;
  }
  const std::vector<int> team = GetTeam();
  bool written = true;
  WriteToEveryPlayer(m_game, [&team, &written](CNetPacket& packet) {
    // Write stands before the && so that it runs for every player even after one has failed. The
    // other way round, the first failure would skip the rest.
    written = CTeamChosenMessage::GetInstance().Write(packet, team) && written;
  });
  if (!written) {
    // The write logged why. The host is not left waiting for a team that
    // never comes: it may change the team and continue again, or leave.
    GiveTeamButtonsBack();
    return;
  }
  m_teamSent = true;
}

void CTeamSelectionScreen::GiveTeamButtonsBack()
{
  // Both signs of readiness are taken back, the flag and the session's slots. If either stayed
  // set, SendTeamWhenReady could try the same team again on the next update.
  m_readyQuerySent = false;
  MissionScreen::ClearReadyFlags(m_game);
  for (CJMenuButton* button : {m_continueButton, m_exitButton}) {
    if (button != nullptr) {
      button->Enable(true);
    }
  }
  // Add and Remove are not simply enabled with the others: which of them may be used depends on
  // the active list and the size of the team.
  EnableListButton();
}

void CTeamSelectionScreen::StartBeam()
{
  const CQuellorBackground* room = GetQuellorRoom();
  m_timer = 0.0f;
  if (room == nullptr || !room->ShowsQuellorEffect()) {
    // With the timer at 0 the wait is over at once, so the next update starts the fade without any
    // effect or sound.
    m_state = StateAfterBeam;
    return;
  }
  const int effect = GetSequenceTable().Find("Quellor Effect");
  // A missing effect gives index -1, which is replaced by 0 so that no negative index is passed
  // on.
  m_warpEffect.SetWarpEffect(effect >= 0 ? effect : 0);
  m_warpEffect.SetIntensity(1.0f);
  m_beamOverlay = PreloadTableSequence("Quellor Overlay");
  m_state = StateBeaming;
  if (room->GetStartMissionSound() != 0) {
    GetSoundBank().PlaySoundAt(room->GetStartMissionSound());
  }
}

void CTeamSelectionScreen::AdvanceBeam(float seconds)
{
  m_timer += seconds;
  if (m_timer <= kBeamFullSeconds) {
    return;
  }
  // A long frame may step past the end, and without this limit the intensity would fall further
  // than intended. It stays at 1 up to kBeamFullSeconds and then drops steadily: half a second
  // later it has lost half of kBeamFallPerSecond.
  m_timer = std::min(m_timer, kBeamEndSeconds);
  m_warpEffect.SetIntensity(1.0f - (m_timer - kBeamFullSeconds) * kBeamFallPerSecond);
  // The clamp above stores this very constant, so the end is met exactly.
  if (m_timer == kBeamEndSeconds) {
    // The same timer now holds the wait that StateAfterBeam counts down.
    m_timer = kAfterBeamSeconds;
    m_state = StateAfterBeam;
  }
}

void CTeamSelectionScreen::TakeListFocus(CJLayoutWindow* source)
{
  // A click in the list that already has the focus changes nothing, so its button keeps its
  // present state.
  if (source == m_activeList) {
    return;
  }
  // The old list gives up its button and focus while m_activeList still names it. Only then is the
  // new one set, so Add and Remove are not left enabled together.
  if (m_activeList == m_teamDisplay) {
    m_removeMemberButton->SetChecked(0);
    m_removeMemberButton->Enable(false);
    m_teamDisplay->LoseListFocus();
  } else if (m_activeList == m_rosterWindow) {
    m_addMemberButton->SetChecked(0);
    m_addMemberButton->Enable(false);
    m_rosterWindow->LoseListFocus();
  }
  m_activeList = source;
  // Reads m_activeList, so it must come after the assignment.
  EnableListButton();
  if (source == m_teamDisplay) {
    m_teamDisplay->GainListFocus();
  } else if (source == m_rosterWindow) {
    m_rosterWindow->GainListFocus();
  }
}

void CTeamSelectionScreen::EnableListButton()
{
  if (m_activeList == m_teamDisplay) {
    m_removeMemberButton->SetChecked(0);
    m_removeMemberButton->Enable(!GetTeam().empty());
  } else if (m_activeList == m_rosterWindow) {
    m_addMemberButton->SetChecked(0);
    // Comparing for inequality is enough because FillStartTeam and ReceiveMemberAdded never let
    // the team grow past the limit. With a limit of 4, Add works for teams of 0 to 3.
    m_addMemberButton->Enable(static_cast<int>(GetTeam().size()) != GetMaxMembers());
  }
}

void CTeamSelectionScreen::FocusMember(int rosterIndex, CJLayoutWindow* source)
{
  TakeListFocus(source);
  m_focusedMember = rosterIndex;
  ShowInventoryOf(rosterIndex);
  m_characterDisplay->ShowMember(rosterIndex);
  // For somebody who is only in the roster FindEntry gives -1, which leaves no entry of the team
  // selected.
  m_teamDisplay->SetSelectedEntry(m_teamDisplay->FindEntry(rosterIndex));
}

void CTeamSelectionScreen::ShowInventoryOf(int rosterIndex)
{
  // The window is closed for good once the team is chosen, and the pointer is null from then on.
  if (m_inventoryWindow == nullptr) {
    return;
  }
  // Cleared before the member is looked up, so an unknown member leaves an empty page and not the
  // last one's items.
  m_inventoryWindow->Clear();
  const COrvaneSaveData* state = GetLiveState();
  const CTeamMemberInfo* member = state != nullptr ? state->GetTeam().GetRosterMember(rosterIndex) : nullptr;
  for (std::uint32_t i = 0; member != nullptr && i < member->GetInventoryCount(); ++i) {
    const COrvaneInventoryItemHolder* entry = member->GetInventoryItem(i);
    int discovered = -1;
    // Only items the player has discovered are shown, and they are added by their discovered
    // index, not by their definition.
    if (entry != nullptr && state->GetDiscovery().IsItemDiscovered(entry->GetInventoryDefinition()) &&
        state->GetDiscoveredItem(entry->GetInventoryDefinition(), discovered)) {
      m_inventoryWindow->AddItem(discovered, entry->GetCount());
    }
  }
}

void CTeamSelectionScreen::ShowMessage(const char* text)
{
  // Takes the untranslated text, which must be declared for translation; an empty one clears the
  // line without a lookup. Text that is already translated and filled in goes straight to
  // m_messageLine.
  m_messageLine->ShowMessage(text[0] != '\0' ? Translate(text) : "");
}

void CTeamSelectionScreen::ClickAddMember()
{
  const int member = m_rosterWindow->GetSelectedMember();
  if (!IsHost() || member == -1) {
    return;
  }
  // The team is not touched here. It changes in ReceiveMemberAdded when the message arrives, so
  // the host's list changes in the same way as the other players'.
  WriteToEveryPlayer(m_game,
                     [member](CNetPacket& packet) { CTeamAddMemberMessage::GetInstance().Write(packet, member); });
  ShowMessage("");
}

void CTeamSelectionScreen::ClickRemoveMember()
{
  const int entry = m_teamDisplay->GetSelectedEntry();
  if (!IsHost() || entry < 0 || entry >= static_cast<int>(GetTeam().size())) {
    return;
  }
  const int member = GetTeam()[static_cast<std::size_t>(entry)];
  const CMissionDescription* mission = GetMission();
  // Members the mission starts with cannot be taken out. The host sees the reason and nothing is
  // sent.
  if (mission != nullptr && mission->IsInStartTeam(member)) {
    const COrvaneSaveData* state = GetLiveState();
    CRefString name;
    state->GetTeam().GetRosterMember(member)->GetFullName(name);
    char text[512];
    // The translated text serves as the format, so each translation must keep exactly one %s. A
    // result too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof(text), Translate(kRequiredMemberText), name.GetText());
    m_messageLine->ShowMessage(text);
    return;
  }
  WriteToEveryPlayer(m_game,
                     [member](CNetPacket& packet) { CTeamRemoveMemberMessage::GetInstance().Write(packet, member); });
  ShowMessage("");
}

void CTeamSelectionScreen::ReceiveMemberAdded(int rosterIndex)
{
  if (rosterIndex == -1) {
    return;
  }
  std::vector<int>& team = m_teamDisplay->GetTeam();
  // A second message for the same member, or one that arrives when the team is full, adds nothing:
  // two quick clicks on Add still give one entry.
  if (static_cast<int>(team.size()) < GetMaxMembers() && m_teamDisplay->FindEntry(rosterIndex) == -1) {
    team.push_back(rosterIndex);
  }
  m_teamDisplay->SetSelectedEntry(m_teamDisplay->FindEntry(rosterIndex));
  m_rosterWindow->RefreshList();
  // Comes after the team has grown, because taking the focus enables Remove according to the
  // team's size.
  FocusMember(rosterIndex, m_teamDisplay);
}

void CTeamSelectionScreen::ReceiveMemberRemoved(int rosterIndex)
{
  std::vector<int>& team = m_teamDisplay->GetTeam();
  const auto found = std::find(team.begin(), team.end(), rosterIndex);
  // A second removal of the same member ends here, before the selection and focus are moved.
  if (found == team.end()) {
    return;
  }
  team.erase(found);
  // The member has left the team by now, so IsListedInRoster says yes and the roster can select
  // them. The focus follows them there, which enables Add.
  m_rosterWindow->SyncSelection(rosterIndex);
  FocusMember(rosterIndex, m_rosterWindow);
}

void CTeamSelectionScreen::ReceiveTeamChosen(const std::vector<int>& team)
{
  if (CMissionFlow* flow = MissionScreen::FindFlow(m_game)) {
    flow->ResetTeamAndRespawn(team);
  }
  if (m_inventoryWindow != nullptr) {
    m_inventoryWindow->Close();
    // Cleared because the window must not be used after Close; ShowPage and ShowInventoryOf test
    // for this.
    m_inventoryWindow = nullptr;
  }
  m_removeMemberButton->Enable(false);
  m_addMemberButton->Enable(false);
  // From here OnNotify no longer acts on this screen's buttons, and the next step is taken by
  // Update.
  m_state = StateBeamStart;
}

int CTeamSelectionScreen::FindNextHolder(int definition) const
{
  const COrvaneSaveData* state = GetLiveState();
  const int count = state != nullptr ? state->GetTeam().GetRosterCount() : 0;
  if (count == 0) {
    return -1;
  }
  const bool focused = m_focusedMember >= 0 && m_focusedMember < count;
  const int start = focused ? m_focusedMember + 1 : 0;
  // Round the roster once: back at the focused member (or after every entry
  // when none is focused) the walk ends.
  const int steps = focused ? count - 1 : count;
  for (int step = 0; step < steps; ++step) {
    const int index = (start + step) % count;
    const CTeamMemberInfo* member = state->GetTeam().GetRosterMember(index);
    if (member != nullptr && member->IsAvailable() && DoesMemberHoldItem(*state, index, definition)) {
      return index;
    }
  }
  return -1;
}

void CTeamSelectionScreen::CycleItem(int definition)
{
  const int holder = FindNextHolder(definition);
  if (holder == -1) {
    return;
  }
  // The holder may be in the team or still in the roster; the focus goes to whichever list shows
  // them.
  if (m_teamDisplay->FindEntry(holder) != -1) {
    FocusMember(holder, m_teamDisplay);
    return;
  }
  m_rosterWindow->SyncSelection(holder);
  FocusMember(holder, m_rosterWindow);
}

void CTeamSelectionScreen::CheckContinue()
{
  const std::vector<int>& team = GetTeam();
  if (team.empty()) {
    ShowMessage(kNoMemberText);
    return;
  }
  const COrvaneSaveData* state = GetLiveState();
  const CMissionDescription* mission = GetMission();
  for (int item : mission != nullptr ? mission->GetNeededItems() : std::vector<int>{}) {
    // Each needed item must be held by somebody in the team, and the first one missing stops the
    // check. Without a live state nothing can be proved held, so any needed item fails.
    if (state == nullptr || !DoesTeamHoldItem(*state, team, item)) {
      ShowMessage(kMissingItemsText);
      return;
    }
  }
  WriteToEveryPlayer(m_game, [](CNetPacket& packet) { CReadyQueryMessage::GetInstance().Write(packet); });
  // Only the question has been sent so far; the team follows from SendTeamWhenReady. The buttons
  // go off now so that the team just checked is the one sent.
  m_readyQuerySent = true;
  DisableTeamButtons();
}

void CTeamSelectionScreen::DisableTeamButtons()
{
  for (CJMenuButton* button : {m_addMemberButton, m_removeMemberButton, m_continueButton, m_exitButton}) {
    if (button != nullptr) {
      button->Enable(false);
    }
  }
}

void CTeamSelectionScreen::ShowPage(bool inventory)
{
  if (m_inventoryWindow != nullptr) {
    m_inventoryWindow->Show(inventory);
  }
  m_characterDisplay->Show(!inventory);
  m_inventoryButton->SetChecked(inventory ? 1 : 0);
  m_characterButton->SetChecked(inventory ? 0 : 1);
}

void CTeamSelectionScreen::AskToQuit()
{
  // Only one question at a time; HandleQuitAnswer clears the pointer, after which Exit can ask
  // again.
  if (m_quitQuestion != nullptr) {
    return;
  }
  m_quitQuestion = new CConfirmDialog(this, Translate(kQuitText), true);
  OpenSibling(m_quitQuestion, kPlaceCentred);
}

void CTeamSelectionScreen::Leave(int exitCode)
{
  // Kept until the fade has ended, when OnFadeOutDone reads it to choose where to go.
  m_exitCode = exitCode;
  DisableTeamButtons();
  FadeOut(kTeamFadeOutSeconds);
}

bool CTeamSelectionScreen::HandleClick(CJWindow* sender)
{
  if (sender == m_addMemberButton) {
    ClickAddMember();
  } else if (sender == m_removeMemberButton) {
    ClickRemoveMember();
  } else if (sender == m_inventoryButton) {
    ShowPage(true);
  } else if (sender == m_characterButton) {
    // Continue may be null on this machine, so the sender is tested first: a null sender would
    // otherwise match it.
    ShowPage(false);
  } else if (sender != nullptr && sender == m_continueButton) {
    CheckContinue();
  } else {
    return false;
  }
  return true;
}

bool CTeamSelectionScreen::HandleQuitAnswer(CJWindow* sender, int code)
{
  if (sender == nullptr || sender != m_quitQuestion) {
    return false;
  }
  if (code == CConfirmDialog::kNotifyGone) {
    m_quitQuestion = nullptr;
    return true;
  }
  if (code != CConfirmDialog::kNotifyAnswered) {
    return false;
  }
  // A two-button dialog stays until its owner closes it.
  CConfirmDialog* question = std::exchange(m_quitQuestion, nullptr);
  // The answer is read before Close, after which the dialog must not be used. m_quitQuestion is
  // already null by then, so a notice sent while closing no longer matches.
  const bool yes = question->IsYes();
  question->Close();
  if (yes) {
    Leave(ExitMainMenu);
  }
  return true;
}

void CTeamSelectionScreen::OnNotify(CJWindow* sender, int code)
{
  // Once the team is chosen, clicks reach only the base class: nobody can change the team or leave
  // during the beam.
  if (m_state != StateSelecting) {
    CBackgroundScreen::OnNotify(sender, code);
    return;
  }
  if (HandleQuitAnswer(sender, code)) {
    return;
  }
  if (code == kNotifyClick && sender == m_exitButton) {
    AskToQuit();
    // Returning here keeps the click from the base class, as the player has yet to answer the
    // question.
    return;
  }
  if (code == kNotifyClick && sender != nullptr && sender == m_briefingButton) {
    Leave(ExitBriefing);
    return;
  }
  if (code == kNotifyClick) {
    HandleClick(sender);
  }
  CBackgroundScreen::OnNotify(sender, code);
}

void CTeamSelectionScreen::OnFadeOutDone()
{
  CMissionFlow* flow = MissionScreen::FindFlow(m_game);
  if (m_exitCode == ExitMainMenu) {
    // The main menu takes the screen's place.
    CLayerGame* game = m_game;
    // The game pointer was copied first because closing may destroy this screen, and m_game could
    // then no longer be read.
    Close();
    if (game != nullptr) {
      game->ShowMainMenu();
    }
    return;
  }
  if (flow != nullptr) {
    // Any exit code other than ExitBriefing that gets this far leads to the start of play. Without
    // a flow nothing is requested.
    flow->RequestGameFlow(this, m_exitCode == ExitBriefing ? kBriefingStep : kPlayStartStep);
  }
}
