/*
 * Runs the briefing as a state machine polled by Update. Continue, the space key, the movie and a
 * finished voice-over do not move the text themselves but raise m_advanceRequest, which Update
 * turns into one Advance. The phase goes from script lines to new items to finished, and Replay
 * sets it back. The end flag or a confirmed quit starts the fade-out, and the exit chosen at that
 * moment decides what opens when it ends. Mission and script are looked up afresh through the live
 * game state, so either may be null.
 */
#include "frontend/screens/BriefingScreen.h"

#include "core/LocalizedTextTable.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/messages/BriefingMessages.h"
#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/panels/BriefingMovieWindow.h"
#include "frontend/panels/BriefingTextPane.h"
#include "frontend/panels/BriefingTextWindow.h"
#include "frontend/panels/NetPlayerStatusWindow.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "graphics/Font.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "missions/BriefingScript.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "net/NetSession.h"
#include "net/PlayerReadyMessage.h"
#include "sound/MovieFrame.h"
#include "sound/SoundBank.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"
#include "world/LayerGame.h"

#include <cstdio>
#include <utility>

namespace
{
constexpr float kFadeInSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.5f;
// A line with more to come stays this long after its voice-over ended.
constexpr float kVoiceSilenceSeconds = 1.0f;
constexpr int kCentred = 1;
constexpr const char* kAdvanceSound = "Interface/Space Bar Briefing.wav";

// Null for index 0, an index outside the table, an entry still loading, and, through the cast, an
// item of another kind. Callers can use a non-null result without further tests.
const COrvaneInventoryItemDefinition* FindGameDefinition(std::uint32_t index)
{
  CObjectFileTable& table = GetInventoryDefinitionTable();
  const int entry = static_cast<int>(index);
  if (entry <= 0 || entry >= table.GetEntryCount() || table.IsItemLoading(entry)) {
    return nullptr;
  }
  return dynamic_cast<const COrvaneInventoryItemDefinition*>(table.GetEntry(entry));
}
} // namespace

TOpenScreens<CBriefingScreen> CBriefingScreen::s_open;

CBriefingScreen* BuildBriefingScreen(CJWindow* parent)
{
  return new CBriefingScreen(parent);
}

CBriefingScreen::CBriefingScreen(CJWindow* parent)
    : CBackgroundScreen(parent, nullptr, "Briefing", "Background", kMenuId), m_game(GetLayerGame()),
      m_hold(s_open, this, m_game)
{
  MissionScreen::ShowBlackAtOnce();
  auto* layout = GetMenuDefinitionOf<COrvaneBriefingMenu>();
  AddButtons(layout);
  CMissionDescription* mission = GetMission();
  if (mission != nullptr) {
    // Without a mission the text and movie windows are not built and their pointers stay null,
    // which is why the methods below test for them.
    AddScriptWindows(layout, mission);
  }
  if (COrvaneSaveData* state = GetLiveState()) {
    // Collected once: the list stays the same while the screen lives, and m_shownItem indexes into
    // it.
    state->GetDiscovery().CollectItemsToDiscover(m_newItems);
  }
  // EndEveryoneWhenReady asks for readiness on every update, so marks left from before must not
  // count for this briefing.
  MissionScreen::ClearReadyFlags(m_game);
  FadeIn(kFadeInSeconds);
}

CBriefingScreen::~CBriefingScreen()
{
  // The question must forget this screen before it closes, or its notice could reach a screen
  // already being destroyed.
  if (m_quitQuestion != nullptr) {
    m_quitQuestion->ForgetOwner();
    m_quitQuestion->Close();
  }
}

void CBriefingScreen::Destroy()
{
  m_hold.Release();
  CBackgroundScreen::Destroy();
}

CBriefingScreen* CBriefingScreen::FindOpen(const CLayerGame* game)
{
  return s_open.Find(game);
}

void CBriefingScreen::AddButtons(COrvaneBriefingMenu* layout)
{
  m_exitButton = AddLayoutButton(this, "Briefing", "E&xit", LayoutField(layout, &COrvaneBriefingMenu::GetExitButton));
  m_continueButton =
      AddLayoutButton(this, "Briefing", "&Continue", LayoutField(layout, &COrvaneBriefingMenu::GetContinueButton));
  m_endBriefingButton = AddLayoutButton(this, "Briefing", "&End Briefing",
                                        LayoutField(layout, &COrvaneBriefingMenu::GetEndBriefingButton));
  m_replayButton =
      AddLayoutButton(this, "Briefing", "&Replay", LayoutField(layout, &COrvaneBriefingMenu::GetReplayButton));
  CNetSession* session = m_game != nullptr ? m_game->GetNetSession() : nullptr;
  m_statusWindow =
      layout != nullptr
          ? new CNetPlayerStatusWindow(this, session, layout->GetNetPlayerListPos().x, layout->GetNetPlayerListPos().y,
                                       layout->GetNetPlayerListSize().x, layout->GetNetPlayerListSize().y)
          : new CNetPlayerStatusWindow(this, session, 0, 0, 0, 0);
  AddChild(m_statusWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // Continue is the default button until nothing more is to come; UpdateHelpText then hands the
  // role to End Briefing.
  MakeDefault(m_continueButton);
  SetCancelButton(m_exitButton);
}

void CBriefingScreen::AddScriptWindows(COrvaneBriefingMenu* layout, CMissionDescription* mission)
{
  m_textWindow = new CBriefingTextWindow(this, layout);
  AddChild(m_textWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_textPane = new CBriefingTextPane(m_textWindow, layout);
  m_textWindow->AddChild(m_textPane, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_movieWindow = new CBriefingMovieWindow(this, layout);
  AddChild(m_movieWindow, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // The script belongs to the mission and keeps its position there, so it may still stand where an
  // earlier briefing left it.
  mission->GetBriefingScript().Rewind();
  CMissionFlow* flow = MissionScreen::FindFlow(m_game);
  char title[256];
  // Mission 3 gives "Mission 03: " and the name; without a flow the number reads 00. A title
  // longer than 255 characters is cut.
  std::snprintf(title, sizeof(title), "%s %02d: %s", Translate("Mission"),
                flow != nullptr ? flow->GetMissionNumber(mission) : 0, Translate(mission->GetMissionName()));
  m_title = title;
}

COrvaneSaveData* CBriefingScreen::GetLiveState() const
{
  return GameStateOf(m_game);
}

CMissionDescription* CBriefingScreen::GetMission() const
{
  COrvaneSaveData* state = GetLiveState();
  return state != nullptr ? state->GetMissionProgress().GetCurrentMissionDescription() : nullptr;
}

CBriefingScript* CBriefingScreen::GetScript() const
{
  CMissionDescription* mission = GetMission();
  return mission != nullptr ? &mission->GetBriefingScript() : nullptr;
}

bool CBriefingScreen::IsNetworkGame() const
{
  return MissionScreen::IsNetworkGame(m_game);
}

void CBriefingScreen::OnFadeInDone()
{
  // Text and movie wait for the end of the fade, so that nothing of the briefing passes in the
  // dark.
  ShowScriptLine();
  StartMovie();
}

void CBriefingScreen::ShowScriptLine()
{
  CBriefingScript* script = GetScript();
  const CBriefingScriptLine* line = script != nullptr ? script->GetCurrentLine() : nullptr;
  if (line != nullptr && m_textPane != nullptr) {
    m_textPane->ShowLine(line->GetScript(), line->GetText(), CSpokenLine::FindPortrait(line->GetSpeaker()));
  }
}

void CBriefingScreen::StartMovie()
{
  CMissionDescription* mission = GetMission();
  if (mission != nullptr && m_movieWindow != nullptr) {
    m_movieWindow->SetMovie(mission->GetBriefingMovie(), mission->LoopsBriefingMovie());
  }
}

void CBriefingScreen::Update(float seconds)
{
  if (m_game != nullptr) {
    // The network is served before any early return below, so messages keep flowing during the
    // fade-out as well.
    m_game->ExchangeNetworkPackets();
    m_game->PumpNetworkInput();
  }
  // From here on only the fade counts. As this test precedes the end flag's, an end that arrives
  // during a quit does not change the exit already chosen.
  if (m_fadingOut) {
    CBackgroundScreen::Update(seconds);
    return;
  }
  // SetEndFlag only leaves a mark; the voice is stopped and the fade begun here, on the next
  // update. The base update is left to the following call, which takes the branch above.
  if (m_endFlag) {
    if (m_textPane != nullptr) {
      m_textPane->GetLine().StopVoice();
    }
    StartFadeOut(ExitToTeamSelection);
    return;
  }
  EndEveryoneWhenReady();
  if (m_textPane != nullptr) {
    // Both calls may raise m_advanceRequest, so they come before it is consumed and take effect in
    // the same update.
    FollowMovie();
    UpdateHelpText();
  }
  // Advance can enter the item phase when it completes the last script line. A network game
  // presents no items, so the phase is ended before a request can show one.
  if (m_phase == PhaseNewItems && IsNetworkGame()) {
    m_phase = PhaseFinished;
  }
  if (m_advanceRequest) {
    // Several requests within one update, such as a key press and a movie cue, count as one step.
    m_advanceRequest = false;
    Advance();
  }
  CBackgroundScreen::Update(seconds);
}

// Sending does not end this screen by itself; that happens in Update once m_endFlag is set. The
// host's own readiness is passed in from m_localReady.
void CBriefingScreen::EndEveryoneWhenReady()
{
  if (m_game != nullptr && m_game->IsHost() && MissionScreen::AreAllPlayersReady(m_game, m_localReady)) {
    MissionScreen::SendToEveryPlayer(m_game, CEndBriefingMessage::GetInstance());
  }
}

void CBriefingScreen::FollowMovie()
{
  CBriefingScript* script = GetScript();
  const CBriefingScriptLine* next = script != nullptr ? script->GetNextLine() : nullptr;
  const CMovieFrame* movie = m_movieWindow != nullptr ? m_movieWindow->GetMovieFrame() : nullptr;
  // A start frame of -1 means the line is not tied to the movie. If the next line starts at frame
  // 120 and the movie is at 121, the current line is completed and an advance requested.
  // Completing it first is essential, because Advance on unfinished text would only complete it
  // and not move on.
  if (next != nullptr && movie != nullptr && next->GetStartFrame() != -1 &&
      movie->GetCurrentFrame() >= next->GetStartFrame()) {
    m_textPane->GetLine().GetText().Finish();
    m_advanceRequest = true;
  }
}

// During the script the waiting items count too, so the last script line is not taken for the end
// while an item is still to be shown.
bool CBriefingScreen::IsMoreToCome() const
{
  const CBriefingScript* script = GetScript();
  if (m_phase == PhaseScriptLines) {
    return (script != nullptr && script->HasNext()) || FindNextNewItem() != -1;
  }
  return m_phase == PhaseNewItems && FindNextNewItem() != -1;
}

void CBriefingScreen::UpdateHelpText()
{
  // Before the first line is shown the help text and the buttons stay as they are.
  if (!m_textPane->IsLineShown()) {
    return;
  }
  if (!m_textPane->GetLine().GetText().IsFinished()) {
    // Enabled again for each line being typed, since Continue also completes the text.
    m_continueButton->Enable(true);
    m_helpText = Translate("Press 'Space' to display all text");
    return;
  }
  if (IsMoreToCome()) {
    // The movie window needs no test: it is created together with the text pane, which Update has
    // checked.
    const CMovieFrame* movie = m_movieWindow->GetMovieFrame();
    // A running movie holds back the automatic advance until it has finished. A looping one would
    // hold it for ever, so it does not count, and neither does a missing one.
    const bool movieLetsGo = movie == nullptr || movie->IsLooping() || movie->IsFinished();
    if (m_textPane->GetLine().IsSilentLongerThan(kVoiceSilenceSeconds) && movieLetsGo) {
      m_advanceRequest = true;
    }
    m_helpText = Translate("Press 'Space' or 'Continue' to continue briefing");
  } else if (m_continueButton->IsEnabled()) {
    // Disabling Continue makes this branch run once for each ending rather than on every update,
    // so End Briefing is not raised again and again. Replay enables the button and so arms it
    // anew.
    m_helpText = Translate("Press 'End Briefing' to continue");
    m_continueButton->Enable(false);
    MakeDefault(m_endBriefingButton);
  }
}

// Works in two steps: on a line still being typed it only completes the text, and on a finished
// line it goes to the next script line or item. One press therefore never skips text the player
// has not seen in full.
void CBriefingScreen::Advance()
{
  if (m_textPane == nullptr) {
    return;
  }
  CSlowText& text = m_textPane->GetLine().GetText();
  if (!text.IsFinished()) {
    text.Finish();
    const CBriefingScript* script = GetScript();
    if (m_phase == PhaseScriptLines && (script == nullptr || !script->HasNext())) {
      // Completing the last script line already moves the phase on. With an item waiting, the next
      // call goes straight to ShowNextItem; with none, the phase is finished and the help text can
      // point to End Briefing.
      m_phase = FindNextNewItem() != -1 ? PhaseNewItems : PhaseFinished;
    }
    PlayAdvanceSound();
    return;
  }
  if (m_phase == PhaseScriptLines) {
    CBriefingScript* script = GetScript();
    if (script != nullptr && script->Advance()) {
      ShowScriptLine();
      PlayAdvanceSound();
      const int startFrame = script->GetCurrentLine()->GetStartFrame();
      CMovieFrame* movie = m_movieWindow->GetMovieFrame();
      // A player who reads faster than the movie pulls it along: with a line starting at frame 300
      // and the movie at 180 it jumps to 300. A movie already past the frame is not turned back.
      if (startFrame != -1 && movie != nullptr && movie->GetCurrentFrame() < startFrame) {
        movie->GotoFrame(startFrame);
      }
      return;
    }
    // Reached when the script has no further line. The new phase is handled just below in the same
    // call, so the press that leaves the script also shows the first item.
    m_phase = IsNetworkGame() ? PhaseFinished : PhaseNewItems;
  }
  if (m_phase == PhaseNewItems) {
    ShowNextItem();
  }
}

void CBriefingScreen::ShowNextItem()
{
  const int next = FindNextNewItem();
  if (next < 0) {
    m_phase = PhaseFinished;
    return;
  }
  // Stored before showing so that the next search starts behind this item. The definition used
  // below cannot be null, because FindNextNewItem returns only entries for which
  // FindGameDefinition found one.
  m_shownItem = next;
  const COrvaneInventoryItemDefinition* definition = FindGameDefinition(m_newItems[next]);
  const COrvaneSaveData* state = GetLiveState();
  const CTeamMemberInfo* member =
      state != nullptr ? state->GetTeam().GetRosterMember(definition->GetWhoDiscovers()) : nullptr;
  m_textPane->ShowLine(definition->GetDiscoveryScript(), definition->GetDiscoveryLine(),
                       CSpokenLine::FindPortrait(member != nullptr ? member->GetPortrait() : 0));
  // Takes the mission's movie off while items are presented; Replay brings it back through
  // StartMovie.
  m_movieWindow->SetMovie(0, false);
  PlayAdvanceSound();
}

// With item 0 shown and three in the list, entry 1 is passed over if its discovery line is 0, and
// 2 is returned. Without a live state the discovered test is left out. Nothing is changed here, so
// the method may be asked repeatedly.
int CBriefingScreen::FindNextNewItem() const
{
  const COrvaneSaveData* state = GetLiveState();
  for (int i = m_shownItem + 1; i < static_cast<int>(m_newItems.size()); ++i) {
    const COrvaneInventoryItemDefinition* definition = FindGameDefinition(m_newItems[i]);
    if (definition != nullptr && definition->GetDiscoveryLine() != 0 &&
        (state == nullptr || !state->GetDiscovery().IsItemDiscovered(m_newItems[i]))) {
      return i;
    }
  }
  return -1;
}

void CBriefingScreen::PlayAdvanceSound() const
{
  GetSoundBank().PlaySound(kAdvanceSound);
}

void CBriefingScreen::MakeDefault(CJMenuButton* button)
{
  SetDefaultButton(button);
  // Raising a button raises its screen too: behind its own quit question
  // the screen must stay where it is.
  if (m_quitQuestion == nullptr) {
    BringToFront(button);
  }
}

bool CBriefingScreen::KeyDown(int code)
{
  // Without a text window there is nothing to advance, and the key goes to the base like any
  // other.
  if (code == kSpaceKey && m_textWindow != nullptr) {
    m_advanceRequest = true;
    return true;
  }
  return CBackgroundScreen::KeyDown(code);
}

void CBriefingScreen::OnNotify(CJWindow* sender, int code)
{
  if (sender == m_continueButton && code == kNotifyClick) {
    m_advanceRequest = true;
  } else if (sender == m_replayButton && code == kNotifyClick) {
    Replay();
  } else if (sender == m_endBriefingButton && code == kNotifyClick) {
    EndBriefing();
  } else if (sender == m_exitButton && code == kNotifyClick) {
    AskToQuit();
  } else if (sender == m_quitQuestion && code == CConfirmDialog::kNotifyGone) {
    // The dialog went away by itself, so only the pointer is dropped and no answer is read.
    m_quitQuestion = nullptr;
  } else if (sender == m_quitQuestion && code == CConfirmDialog::kNotifyAnswered) {
    // A two-button dialog stays until its owner closes it.
    CConfirmDialog* question = std::exchange(m_quitQuestion, nullptr);
    // The answer is read before Close, after which the dialog must not be used. m_quitQuestion is
    // already null, so a notice sent by closing no longer matches the branches above.
    const bool yes = question->IsYes();
    question->Close();
    if (yes) {
      StartFadeOut(ExitToMainMenu);
    }
  } else {
    CBackgroundScreen::OnNotify(sender, code);
  }
}

void CBriefingScreen::Replay()
{
  if (m_movieWindow != nullptr) {
    m_movieWindow->RestartDelay();
  }
  m_continueButton->Enable(true);
  MakeDefault(m_continueButton);
  // Back to before the first item, so the items are presented again too, as far as they are not
  // yet marked discovered. A player who was ready stays ready.
  m_shownItem = -1;
  m_phase = PhaseScriptLines;
  if (CBriefingScript* script = GetScript()) {
    // The rewind must precede ShowScriptLine, which shows whatever line is current.
    script->Rewind();
  }
  ShowScriptLine();
  StartMovie();
}

// Marks the whole list discovered, including items the player never paged to, then reports
// readiness. The screen stays open until the end flag arrives.
void CBriefingScreen::EndBriefing()
{
  if (COrvaneSaveData* state = GetLiveState()) {
    for (std::uint32_t item : m_newItems) {
      state->GetDiscovery().SetItemDiscovered(static_cast<int>(item), true);
    }
    state->GetDiscovery().ClearNextMissionItems();
  }
  MissionScreen::SendToHost(m_game, CPlayerReadyMessage::GetInstance());
  m_localReady = true;
}

void CBriefingScreen::AskToQuit()
{
  // One question at a time: a second click on Exit must not replace the pointer to the open
  // dialog.
  if (m_quitQuestion != nullptr) {
    return;
  }
  m_quitQuestion =
      new CConfirmDialog(this, Translate("Are you sure you want to quit the game and exit to the main menu?"), true);
  OpenSibling(m_quitQuestion, kPlaceCentred);
}

// Keeps the exit for OnFadeOutDone. Once m_fadingOut is set, Update no longer handles advances or
// the end flag.
void CBriefingScreen::StartFadeOut(int exitChoice)
{
  m_exitChoice = exitChoice;
  m_fadingOut = true;
  FadeOut(kFadeOutSeconds);
  m_exitButton->Enable(false);
  m_continueButton->Enable(false);
}

void CBriefingScreen::OnFadeOutDone()
{
  if (m_exitChoice == ExitToTeamSelection) {
    if (CMissionFlow* flow = MissionScreen::FindFlow(m_game)) {
      flow->RequestGameFlow(this, kTeamSelectionStep);
    }
    return;
  }
  // The main menu takes the screen's place; a screen without a parent has
  // no place to give, and opens the menu in front of the root's windows.
  CJWindow* parent = GetParent();
  if (parent != nullptr) {
    ReplaceWith(new CMainMenuScreen(parent, false), false);
    return;
  }
  Close();
  auto* menu = new CMainMenuScreen(nullptr, false);
  if (!OpenTopLevelWindow(menu)) {
    // A menu that could not be opened still belongs to this method.
    delete menu;
  }
}

void CBriefingScreen::Draw(CFrameInterface* target)
{
  if (target == nullptr) {
    return;
  }
  auto* proxy = dynamic_cast<COffsetClippedProxyFrame*>(target);
  if (proxy == nullptr) {
    // Set to the screen's own coordinates, as the toolkit sets a child's.
    COffsetClippedProxyFrame own(target);
    // With no scrolling and the screen's corner at (100, 50) the offset is (-100, -50). The call
    // below finds a proxy frame and so does not come back to this branch.
    own.SetOffset(GetScrollX() - GetAbsoluteRect().left, GetScrollY() - GetAbsoluteRect().top);
    own.SetClipRect(GetClipRect());
    Draw(&own);
    return;
  }
  if (!GetToolkitState().trackingEnabled) {
    // Drawn into another frame (the root's picture for a screenshot): the
    // kept picture stays as it is.
    DrawWhole(proxy);
    return;
  }
  if (!IsFrontmost()) {
    // A window in front draws over the picture after it: the frame no
    // longer holds the screen's own picture there.
    m_redraw.Forget();
    DrawWhole(proxy);
    return;
  }
  if (m_movieWindow != nullptr && m_movieWindow->IsShowingMovie()) {
    // The movie decodes into the same frame: its drawing reads the same.
    m_redraw.AddChangedArea(m_movieWindow->GetClippedRect());
  }
  m_redraw.Draw(*proxy, [this](CFrameInterface* frame) { DrawWhole(frame); });
}

bool CBriefingScreen::IsFrontmost() const
{
  const CJWindow* parent = GetParent();
  // The front of the parent's child list is the window on top; a screen without a parent counts as
  // frontmost.
  return parent == nullptr || (!parent->GetChildren().empty() && parent->GetChildren().front() == this);
}

// The texts are drawn after the base picture and so lie over it. Without a layout they have no
// position and are left out.
void CBriefingScreen::DrawWhole(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  auto* layout = GetMenuDefinitionOf<COrvaneBriefingMenu>();
  if (layout == nullptr) {
    return;
  }
  if (CFont* font = GetFontTable().FindFontOrFirst("Orvane Small")) {
    font->DrawString(target, layout->GetHelpTextPos().x, layout->GetHelpTextPos().y, m_helpText.c_str(), kCentred);
  }
  if (CFont* font = GetFontTable().FindFontOrFirst("Davudu Vuda")) {
    font->DrawString(target, layout->GetMissionNamePos().x, layout->GetMissionNamePos().y, m_title.c_str(), kCentred);
  }
}
