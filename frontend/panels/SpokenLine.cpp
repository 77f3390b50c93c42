/*
 * Presents one dialog line at a time as typed text, portrait and voice. Show looks the line up,
 * hands its text to m_text and starts the matching voice-over; Update then has to run regularly to
 * pump the voice, add up its silence and type on. DrawSpokenLine only reads that state and lays
 * the text typed so far around the picture.
 */
#include "frontend/panels/SpokenLine.h"

#include "core/SettingsFile.h"
#include "graphics/Blitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "missions/OrvaneFrame.h"
#include "rules/DialogScript.h"
#include "sound/SoundBank.h"
#include "sound/VoiceOverPlayer.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kSampleRepeats = 4;

const CDialogLine* FindDialogLine(int script, int line)
{
  CDialogScriptTable& table = GetDialogScriptTable();
  if (script < 0 || script >= table.GetEntryCount() || line < 0) {
    return nullptr;
  }
  const CDialogScript* dialogScript = table.GetScript(script);
  return dialogScript != nullptr ? dialogScript->GetItem(line) : nullptr;
}
} // namespace

CSpokenLine::CSpokenLine() = default;

CSpokenLine::~CSpokenLine()
{
  StopVoice();
}

bool CSpokenLine::AreVoiceOversOn()
{
  return ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0;
}

CFrame* CSpokenLine::FindPortrait(int index)
{
  CFrameTable& table = GetCharacterPortraitTable();
  return index > 0 && index < table.GetEntryCount() ? table.GetFrame(index) : nullptr;
}

void CSpokenLine::Show(int script, int line, CFrame* portrait, float charactersPerSecond)
{
  const CDialogLine* dialogLine = FindDialogLine(script, line);
  const char* text = dialogLine != nullptr ? dialogLine->GetText() : "";
  std::string shown = text;
  if (shown.empty()) {
    for (int i = 0; i < kSampleRepeats; ++i) {
      shown += kSampleText;
    }
  }
  m_text.SetTextChars(shown.c_str());
  m_text.SetSpeed(charactersPerSecond);
  // Has to run even when the new line brings no voice-over of its own, or the previous line would
  // go on speaking over the new text.
  StopVoice();
  if (dialogLine != nullptr && AreVoiceOversOn()) {
    const std::string path = GetLevelSoundBank().GetPathOf((std::string(dialogLine->GetLineName()) + ".wav").c_str());
    if (!path.empty()) {
      m_voice = std::make_unique<CVoiceOverPlayer>(path.c_str());
      m_voice->Play();
    }
  }
  m_secondsSilent = 0.0f;
  m_portrait = portrait;
}

void CSpokenLine::Update(float seconds, bool typeText)
{
  if (m_voice != nullptr) {
    m_voice->Pump();
  }
  // Time counts as silent without a voice-over too. Show and RestartVoice set the sum back to 0,
  // so it measures from the latest start.
  if (!IsVoicePlaying()) {
    m_secondsSilent += seconds;
  }
  if (typeText) {
    m_text.Advance(seconds);
  }
}

void CSpokenLine::StopVoice()
{
  if (m_voice != nullptr) {
    m_voice->Stop();
    m_voice.reset();
  }
}

void CSpokenLine::RestartVoice()
{
  if (m_voice != nullptr) {
    m_voice->Play();
    m_secondsSilent = 0.0f;
  }
}

bool CSpokenLine::IsVoicePlaying() const
{
  return m_voice != nullptr && m_voice->IsPlaying();
}

bool CSpokenLine::IsSilentLongerThan(float seconds) const
{
  return m_voice == nullptr || (!m_voice->IsPlaying() && m_secondsSilent > seconds);
}

void DrawSpokenLine(CFrameInterface* target, const CSpokenLine& line, const SSpokenLineLayout& layout)
{
  if (target == nullptr) {
    return;
  }
  CFrame* portrait = line.GetPortrait();
  const CFrame* indentBy = layout.background != nullptr ? layout.background : portrait;
  CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
  if (layout.background != nullptr) {
    // The interface blitter is shared, so its alpha is scaled for the background only and put back
    // before the portrait is drawn.
    const float alpha = blitter.GetAlpha();
    blitter.SetAlpha(alpha * layout.backgroundAlpha);
    target->DrawFrame(layout.background, layout.x, layout.y, &blitter);
    blitter.SetAlpha(alpha);
  }
  if (portrait != nullptr) {
    // Half the difference in width centres the portrait: a background 100 wide and a portrait 80
    // wide shift it 10 pixels right. With no background, indentBy is the portrait itself and both
    // shifts are 0.
    const int left = indentBy != nullptr ? layout.x + (indentBy->GetWidth() - portrait->GetWidth()) / 2 : layout.x;
    const int top = indentBy != nullptr ? layout.y + (indentBy->GetHeight() - portrait->GetHeight()) / 2 : layout.y;
    target->DrawFrame(portrait, left, top, &blitter);
  }
  if (layout.font == nullptr) {
    return;
  }
  CRefString visible;
  line.GetText().GetVisibleText(visible);
  const int spacing = layout.spacing;
  if (indentBy == nullptr) {
    layout.font->DrawWrapped(target, layout.x, layout.y, visible.GetText(), layout.width, spacing);
    return;
  }
  // At least 1, because a negative spacing could otherwise bring the divisor below to 0.
  const int lineHeight = std::max(1, layout.font->GetHeight() + spacing);
  // A picture 64 high with lines of 12 gives 64 / 12 = 5, plus one for the line that its lower
  // edge cuts: 6 indented lines.
  const int indentedLines = indentBy->GetHeight() / lineHeight + 1;
  layout.font->DrawWrappedIndented(target, layout.x, layout.y, visible.GetText(), layout.width,
                                   indentBy->GetWidth() + 2, indentedLines, spacing);
}
