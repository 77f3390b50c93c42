/*
 * Runs the debriefing in phases that Update steps through: open, panels closing, screen fading
 * out. While it is open, the space key or a silent voice-over sets m_advanceRequest, which Update
 * hands to Advance, and the Continue button makes Finish report this player to the host. The host
 * sends the end message once all players are ready. When m_endFlag is set, StartClosing fades the
 * panels and fixes the flow step, which OnFadeOutDone passes to the mission flow.
 */
#include "frontend/screens/DebriefingScreen.h"

#include "core/LocalizedTextTable.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/messages/DebriefingMessages.h"
#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "frontend/panels/DebriefingObjectivesPanel.h"
#include "frontend/panels/DebriefingSummaryPanel.h"
#include "frontend/panels/DebriefingTextPanel.h"
#include "frontend/screens/MissionScreenSupport.h"
#include "missions/BriefingScript.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneSaveData.h"
#include "net/PlayerReadyMessage.h"
#include "sound/InterfaceSound.h"
#include "sound/SoundBank.h"
#include "world/LayerGame.h"

namespace
{
constexpr float kFadeInSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kPanelFadeIn = 0.75f;
// With a fade of 0.75 s the summary comes in from 0.75 to 1.5 s, the objectives from 1.25 to 2.0 s
// and the text from 1.75 to 2.5 s, so each starts before the last has ended.
constexpr float kSummaryInDelay = 0.75f;
constexpr float kObjectivesInDelay = 1.25f;
constexpr float kTextInDelay = 1.75f;
constexpr float kPanelFadeOut = 0.5f;
// Going out the order is reversed: the text starts at 0, the objectives at 0.5 s and the summary
// at 1.0 s, each taking 0.5 s. Update relies on the summary being the last to end.
constexpr float kSummaryOutDelay = 1.0f;
constexpr float kObjectivesOutDelay = 0.5f;
// A line with another to follow stays this long after its voice-over ended.
constexpr float kVoiceSilenceSeconds = 0.5f;
constexpr const char* kAdvanceSound = "Interface/Space Bar Briefing.wav";
constexpr const char* kAmbientSound = "Ambient/Bridge Rumble BG.wav";
} // namespace

TOpenScreens<CDebriefingScreen> CDebriefingScreen::s_open;

CDebriefingScreen* BuildDebriefingScreen(CJWindow* parent)
{
  return new CDebriefingScreen(parent);
}

// m_game is declared before m_hold, so it is already set when the hold is made with it.
CDebriefingScreen::CDebriefingScreen(CJWindow* parent)
    : CBackgroundScreen(parent, nullptr, "Debriefing", "Background", kMenuId), m_game(GetLayerGame()),
      m_hold(s_open, this, m_game)
{
  PlayInterfaceSound(kAmbientSound);
  auto* layout = GetMenuDefinitionOf<COrvaneDebriefingMenu>();
  m_textPanel = new CDebriefingTextPanel(this, layout, FindScript());
  AddChild(m_textPanel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_objectivesPanel = new CDebriefingObjectivesPanel(this, layout);
  AddChild(m_objectivesPanel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_summaryPanel = new CDebriefingSummaryPanel(this, layout);
  AddChild(m_summaryPanel, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_summaryPanel->StartFade(kPanelFadeIn, kSummaryInDelay, CDebriefingPanel::FadeInward);
  m_objectivesPanel->StartFade(kPanelFadeIn, kObjectivesInDelay, CDebriefingPanel::FadeInward);
  m_textPanel->StartFade(kPanelFadeIn, kTextInDelay, CDebriefingPanel::FadeInward);
  // The fades are prepared but held back, so that they don't run while the screen itself is still
  // fading in from black; OnFadeInDone lets them go.
  m_summaryPanel->SetFadeActive(false);
  m_objectivesPanel->SetFadeActive(false);
  m_textPanel->SetFadeActive(false);
  MissionScreen::ShowBlackAtOnce();
  AskPlayersWhetherDone();
  FadeIn(kFadeInSeconds);
}

CDebriefingScreen::~CDebriefingScreen() = default;

void CDebriefingScreen::Destroy()
{
  m_hold.Release();
  CBackgroundScreen::Destroy();
}

CDebriefingScreen* CDebriefingScreen::FindOpen(const CLayerGame* game)
{
  return s_open.Find(game);
}

// Looked up on each call instead of being kept. Null without a game state or a current mission;
// the callers then act as if no further line follows.
CBriefingScript* CDebriefingScreen::FindScript() const
{
  auto* state = GameStateOf(m_game);
  CMissionDescription* mission =
      state != nullptr ? state->GetMissionProgress().GetCurrentMissionDescription() : nullptr;
  return mission != nullptr ? &mission->GetDebriefingScript() : nullptr;
}

void CDebriefingScreen::AskPlayersWhetherDone()
{
  // Cleared before the question goes out, so that an answer can't be wiped by the clearing.
  MissionScreen::ClearReadyFlags(m_game);
  // Only the host asks: a client's own packets would answer itself.
  if (m_game != nullptr && m_game->IsHost()) {
    MissionScreen::SendToEveryPlayer(m_game, CDebriefingStatusQueryMessage::GetInstance());
  }
}

void CDebriefingScreen::OnFadeInDone()
{
  m_summaryPanel->SetFadeActive(true);
  m_objectivesPanel->SetFadeActive(true);
  m_textPanel->SetFadeActive(true);
}

void CDebriefingScreen::Update(float seconds)
{
  if (m_game != nullptr) {
    // Done in every phase, also while closing and fading out, so the network game is still served
    // until the screen is gone.
    m_game->ExchangeNetworkPackets();
    m_game->PumpNetworkInput();
  }
  // The phases are tested latest first. m_endFlag is never reset, so testing it before the other
  // two would start the closing again on each update.
  if (m_fadingOut) {
    CBackgroundScreen::Update(seconds);
    return;
  }
  if (m_closing) {
    CBackgroundScreen::Update(seconds);
    if (!m_summaryPanel->IsFadeActive()) {
      m_closing = false;
      m_fadingOut = true;
      FadeOut(kFadeOutSeconds);
    }
    return;
  }
  if (m_endFlag) {
    CBackgroundScreen::Update(seconds);
    StartClosing();
    return;
  }
  EndEveryoneWhenReady();
  TakePanelButtons();
  UpdateHelpLine();
  // Comes after UpdateHelpLine, which may itself raise the request, so that one is served in the
  // same update. It is cleared first, so one request makes one step.
  if (m_advanceRequest) {
    m_advanceRequest = false;
    Advance();
  }
  CBackgroundScreen::Update(seconds);
}

void CDebriefingScreen::StartClosing()
{
  m_textPanel->GetLine().StopVoice();
  // Fixed when the closing starts, though it is used only after the fade-out.
  m_flowStep = MissionScreen::IsNetworkGame(m_game) ? kNetworkScreensStep : kNextMissionStep;
  m_summaryPanel->StartFade(kPanelFadeOut, kSummaryOutDelay, CDebriefingPanel::FadeOutward);
  m_objectivesPanel->StartFade(kPanelFadeOut, kObjectivesOutDelay, CDebriefingPanel::FadeOutward);
  m_textPanel->StartFade(kPanelFadeOut, 0.0f, CDebriefingPanel::FadeOutward);
  m_summaryPanel->SetFadeActive(true);
  m_objectivesPanel->SetFadeActive(true);
  m_textPanel->SetFadeActive(true);
  m_closing = true;
}

void CDebriefingScreen::EndEveryoneWhenReady()
{
  if (m_game != nullptr && m_game->IsHost() && MissionScreen::AreAllPlayersReady(m_game, m_finished)) {
    MissionScreen::SendToEveryPlayer(m_game, CDebriefingEndMessage::GetInstance());
  }
}

void CDebriefingScreen::TakePanelButtons()
{
  if (m_textPanel->TakeContinuePress()) {
    Finish();
  }
  if (m_textPanel->TakeReplayPress()) {
    if (CBriefingScript* script = FindScript()) {
      script->Rewind();
    }
    // Rewinding only moves the script's position; this call puts the line on the panel, so it has
    // to follow.
    m_textPanel->ShowCurrentLine();
  }
}

void CDebriefingScreen::Finish()
{
  // Further presses of Continue do nothing, so the host is told once by this screen.
  if (m_finished) {
    return;
  }
  MissionScreen::SendToHost(m_game, CPlayerReadyMessage::GetInstance());
  m_finished = true;
}

void CDebriefingScreen::UpdateHelpLine()
{
  if (m_finished) {
    if (MissionScreen::IsNetworkGame(m_game)) {
      m_textPanel->SetHelpLine(Translate(m_game->IsHost() ? "Waiting on client to finish debriefing."
                                                          : "Waiting on host to finish debriefing."));
    }
    return;
  }
  const CSpokenLine& line = m_textPanel->GetLine();
  if (!m_textPanel->IsTextShown() || !line.GetText().IsFinished()) {
    m_textPanel->SetHelpLine(Translate("Press 'Space' to display all text"));
    return;
  }
  const CBriefingScript* script = FindScript();
  if (script != nullptr && script->HasNext()) {
    m_textPanel->SetHelpLine(Translate("Press 'Space' to continue debriefing"));
    // Raises the same request as the space key, so both ways run through Advance. The last line
    // isn't left by silence, as HasNext is then false.
    if (line.IsSilentLongerThan(kVoiceSilenceSeconds)) {
      m_advanceRequest = true;
    }
  } else {
    m_textPanel->SetHelpLine(Translate("Press 'Continue' to end debriefing"));
  }
}

void CDebriefingScreen::Advance()
{
  if (!m_textPanel->IsTextShown()) {
    return;
  }
  CSlowText& text = m_textPanel->GetLine().GetText();
  // A line still being typed is only completed, and the script stays where it is. Leaving a
  // half-typed line by key therefore takes two presses.
  if (!text.IsFinished()) {
    text.Finish();
    GetSoundBank().PlaySound(kAdvanceSound);
    return;
  }
  CBriefingScript* script = FindScript();
  // With no line to go on to, the key has no effect; ending the debriefing is left to Continue.
  if (script != nullptr && script->Advance()) {
    m_textPanel->ShowCurrentLine();
    GetSoundBank().PlaySound(kAdvanceSound);
  }
}

bool CDebriefingScreen::KeyDown(int code)
{
  if (code == kSpaceKey && m_textPanel != nullptr) {
    m_advanceRequest = true;
    return true;
  }
  return CBackgroundScreen::KeyDown(code);
}

void CDebriefingScreen::OnFadeOutDone()
{
  if (CMissionFlow* flow = MissionScreen::FindFlow(m_game)) {
    flow->RequestGameFlow(this, m_flowStep);
  }
}
