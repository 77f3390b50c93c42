/*
 * Presents the dialog line held in the mission's live state, which owns the text, icon and display
 * time; the window itself owns only the voice-over. ShowLine starts a line by choosing the voice
 * or its length, adding a little time and showing the window. Update then follows the control
 * lock, waits for the typing and the voice, counts the time down and hides the window. Hiding by
 * any path goes through Show, which also ends the voice.
 */
#include "frontend/windows/DialogWindow.h"

#include "core/FileHandle.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "core/SettingsFile.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/HudLayout.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/FrameTable.h"
#include "kernel/GameContext.h"
#include "missions/CharacterIconTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/actions/MissionGame.h"
#include "sound/SoundDecoder.h"
#include "sound/VoiceOverPlayer.h"
#include "ui/WindowResources.h"

#include <cstdint>

namespace
{
constexpr const char* kDialogWindowFolder = "Dialog Window";
// The extra pixels between the wrapped lines of the info text.
constexpr int kDialogLineGap = 2;

bool VoiceOversOn()
{
  // Read anew for each line, so a changed setting applies from the next one; a missing entry
  // counts as on.
  return ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0;
}

bool ControlsLocked()
{
  const CControlLock* lock = GetControlLock();
  return lock != nullptr && lock->AreControlsLocked();
}

CFont* DialogFont()
{
  const int index = *FindHudInt("Dialog Font");
  CFontTable& fonts = GetFontTable();
  // An index outside the font table gives no font, and DrawInfoText then draws nothing.
  return index >= 0 && index < fonts.GetEntryCount() ? fonts.GetFont(index) : nullptr;
}
} // namespace

CDialogWindow::CDialogWindow(CJWindow* parent, CGameContext* game)
    : CJImageWindow(parent, nullptr, kDialogWindowFolder, "Background"), m_game(game)
{
  SetLayoutRefs(nullptr, FindHudPoint("Dialog Pos"));
  RefreshLayout();
  // The base version is enough here: there is no voice to stop yet, and the layout was just
  // refreshed.
  CJImageWindow::Show(false);
}

CDialogWindow::~CDialogWindow() = default;

// Looked up on every call and not kept, so the window follows a change of state. The result may be
// null, and each caller checks for it.
COrvaneSaveData* CDialogWindow::LiveState() const
{
  if (m_game == nullptr) {
    return FindMissionState(nullptr, nullptr);
  }
  return GameStateOf(m_game);
}

float CDialogWindow::GetInfoTime() const
{
  const COrvaneSaveData* state = LiveState();
  return state != nullptr ? state->GetTexts().GetInfoTime() : 0.0f;
}

std::string CDialogWindow::GetText() const
{
  COrvaneSaveData* state = LiveState();
  return state != nullptr ? state->GetTexts().GetInfoString().GetText() : "";
}

int CDialogWindow::GetPortrait() const
{
  const COrvaneSaveData* state = LiveState();
  return state != nullptr ? static_cast<int>(state->GetTexts().GetInfoIcon()) : 0;
}

// Without a state there is nothing left to type, so the text counts as complete.
bool CDialogWindow::IsTextComplete() const
{
  const COrvaneSaveData* state = LiveState();
  return state == nullptr || state->GetTexts().IsInfoTextComplete();
}

bool CDialogWindow::IsVoicePlaying() const
{
  return m_voice != nullptr && m_voice->IsPlaying();
}

// The order matters: PlayLine may overwrite the display time, so the extra time is added
// afterwards. With voices on the line gets 0 + 0.25 seconds; with voices off and a 3 second file
// it gets 3.25.
void CDialogWindow::ShowLine(const char* voicePath)
{
  ++m_shownLines;
  PlayLine(voicePath);
  AddInfoTime(kDialogLineTime);
  Show(true);
}

void CDialogWindow::PlayLine(const char* path)
{
  // The old voice goes before any of the returns below, so a previous line is not heard under a
  // new one.
  m_voice.reset();
  m_voicePaused = false;
  COrvaneSaveData* state = LiveState();
  if (state == nullptr) {
    return;
  }
  // AddInfoTime adds nothing in this mode either, so the time stays 0 and the next update hides
  // the window.
  if (m_hideAtOnce) {
    state->GetTexts().SetInfoTime(0.0f);
    return;
  }
  const bool hasPath = path != nullptr && path[0] != '\0';
  if (VoiceOversOn()) {
    state->GetTexts().SetInfoTime(0.0f);
    if (hasPath) {
      m_voice = std::make_unique<CVoiceOverPlayer>(path);
      m_voice->Play();
    }
    return;
  }
  if (!hasPath) {
    return;
  }
  // Only the length is wanted: the line then stays as long as it would
  // speak. A file that does not open keeps the time the line had.
  if (std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(path, kOpenRead)) {
    state->GetTexts().SetInfoTime(decoder->GetDuration());
  }
}

void CDialogWindow::AddInfoTime(float seconds)
{
  COrvaneSaveData* state = LiveState();
  if (state != nullptr && !m_hideAtOnce) {
    state->GetTexts().SetInfoTime(state->GetTexts().GetInfoTime() + seconds);
  }
}

void CDialogWindow::ClearInfoTime()
{
  if (COrvaneSaveData* state = LiveState()) {
    state->GetTexts().SetInfoTime(0.0f);
  }
}

// m_voicePaused remembers what was last asked of the voice, so Pause and Resume are called once
// per change of the lock and not at each update.
void CDialogWindow::FollowControlLock(bool locked)
{
  if (m_voice == nullptr) {
    return;
  }
  if (locked && !m_voicePaused) {
    m_voice->Pause();
    m_voicePaused = true;
  } else if (!locked && m_voicePaused) {
    m_voice->Resume();
    m_voicePaused = false;
  }
  if (m_voice->IsPlaying()) {
    m_voice->Pump();
  }
}

void CDialogWindow::Update(float seconds)
{
  CJImageWindow::Update(seconds);
  if (!IsVisible()) {
    return;
  }
  // The lock is passed on to the voice before the return below; otherwise the voice would not be
  // paused when the controls lock.
  const bool locked = ControlsLocked();
  FollowControlLock(locked);
  if (locked) {
    return;
  }
  COrvaneSaveData* state = LiveState();
  // A time of 0 skips the waiting and hides the window at once, even with the text unfinished or a
  // voice playing. The time ShowLine adds is therefore what keeps a voiced line open until its
  // voice ends.
  if (state != nullptr && state->GetTexts().GetInfoTime() > 0.0f) {
    if (!IsTextComplete() || IsVoicePlaying() || !state->DoDialogLinesCountDown()) {
      return;
    }
    // Counts only once typing and voice are done. From 0.25 with updates of 0.1 seconds, the time
    // goes to 0.15, then 0.05, and the third update hides the window.
    state->GetTexts().SetInfoTime(state->GetTexts().GetInfoTime() - seconds);
    if (state->GetTexts().GetInfoTime() > 0.0f) {
      return;
    }
    // Resets the overshoot, since AddInfoTime adds to what is left and a negative rest would
    // shorten the next line.
    state->GetTexts().SetInfoTime(0.0f);
  }
  Show(false);
}

void CDialogWindow::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  COrvaneSaveData* state = LiveState();
  if (target == nullptr || state == nullptr) {
    return;
  }
  DrawInfoText(target, *state);
  DrawInfoIcon(target, *state);
}

void CDialogWindow::DrawInfoText(CFrameInterface* target, const COrvaneSaveData& state)
{
  CFont* font = DialogFont();
  if (font == nullptr) {
    return;
  }
  CRefString text;
  // Fetches the part typed so far, whereas GetText reads the whole string.
  state.GetTexts().GetInfoText(text);
  const SIntPair& position = *FindHudPoint("Dialog Text Pos");
  const int width = *FindHudInt("Dialog Text Width");
  font->DrawWrapped(target, GetScrollX() + position.x, GetScrollY() + position.y, text.GetText(), width,
                    kDialogLineGap);
}

void CDialogWindow::DrawInfoIcon(CFrameInterface* target, const COrvaneSaveData& state)
{
  // An icon index from another machine may name no entry: then nothing is
  // drawn, as for an entry without a picture.
  CFrameTable& icons = GetCharacterIconTable();
  // Kept unsigned for the comparison, so a huge value cannot turn negative and slip below the
  // entry count.
  const std::uint32_t index = state.GetTexts().GetInfoIcon();
  if (index >= static_cast<std::uint32_t>(icons.GetEntryCount())) {
    return;
  }
  CFrame* icon = icons.GetFrame(static_cast<int>(index));
  if (icon == nullptr) {
    return;
  }
  const SIntPair& position = *FindHudPoint("Dialog Icon Pos");
  target->DrawFrame(icon, GetScrollX() + position.x, GetScrollY() + position.y,
                    &GetWindowResources().GetInterfaceBlitter());
}

void CDialogWindow::Show(bool visible, bool raise)
{
  CJImageWindow::Show(visible, raise);
  if (visible) {
    RefreshLayout();
  }
  if (m_voice == nullptr) {
    return;
  }
  // Dropping the voice as well as stopping it keeps a later Show(true) from replaying the old
  // line.
  if (!visible) {
    m_voice->Stop();
    m_voice.reset();
    // Cleared with the voice, as the next one starts unpaused.
    m_voicePaused = false;
  } else if (!m_voice->IsPlaying()) {
    // PlayLine has normally started the voice already; the check avoids starting it twice.
    m_voice->Play();
  }
}

bool CDialogWindow::MouseUp(int button, SUiPoint point)
{
  const CRect& area = GetAbsoluteRect();
  // The right and bottom edges lie outside: an area from 10 to 20 takes 10 up to 19.
  const bool inside = point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
  if (button == 0 && IsVisible() && inside) {
    if (CInGameCommands* commands = GetInGameCommands()) {
      commands->SendJumpToEvent();
    }
    // The click is used up even when there are no in-game commands to send the jump.
    return true;
  }
  return CJImageWindow::MouseUp(button, point);
}
