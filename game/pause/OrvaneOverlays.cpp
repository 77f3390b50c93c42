// What the game draws over the playfield: the status text with its fade, the
// pulsing pause indicator, the selection box, the hover label and the
// network waiting texts with a client's exit countdown.

#include "game/pause/OrvaneOverlays.h"

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "missions/OrvaneSaveData.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/WindowResources.h"
#include "world/ScreenShotFile.h"

#include <algorithm>
#include <string>

#include <cmath>

namespace
{
constexpr float kStatusFadeSeconds = 2.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kLeaveSilence = 20.0f;
constexpr int kLongestCountdown = 10;
constexpr float kExitCountdownSilence = 10.0f;
constexpr float kWaitingSilence = 0.5f;
constexpr int kCentred = 1;
// Without the custom rules that place it ("Pause Pos", "TimeOffset Pos"),
// the pause indicator sits near the top left of the interface screen.
constexpr int kPauseLeft = 16;
constexpr int kPauseTop = 16;
constexpr int kPauseTextX = 20;
constexpr int kPauseTextY = 4;
// The network texts sit this far above the screen's centre, besides the
// font's height.
constexpr int kNetworkTextRaise = 4;

CFont* FindFont(const char* name)
{
  CFontTable& fonts = GetFontTable();
  const int index = fonts.Find(name);
  return index >= 0 ? fonts.GetFont(index) : nullptr;
}

// The countdown text with the number in place of its "%d". A translation is
// outside text: it is never used as a format, and one without "%d" is shown
// as it is.
std::string FillCountdown(const char* text, int seconds)
{
  std::string filled = text != nullptr ? text : "";
  const std::size_t at = filled.find("%d");
  if (at != std::string::npos) {
    filled.replace(at, 2, std::to_string(seconds));
  }
  return filled;
}

// Sets a blitter's alpha for one drawing and puts the old one back.
class CAlphaScope
{
public:
  CAlphaScope(CBlitter* blitter, float alpha)
      : m_blitter(blitter), m_saved(blitter != nullptr ? blitter->GetAlpha() : 1)
  {
    if (m_blitter != nullptr) {
      m_blitter->SetAlpha(alpha);
    }
  }
  ~CAlphaScope()
  {
    if (m_blitter != nullptr) {
      m_blitter->SetAlpha(m_saved);
    }
  }
  CAlphaScope(const CAlphaScope&) = delete;
  CAlphaScope& operator=(const CAlphaScope&) = delete;

private:
  CBlitter* m_blitter;
  float m_saved;
};

} // namespace

// F8 with no modifier: the whole picture, view, interface and cursor, as the
// screen frame holds it (the view frame alone when there is no screen).
void COrvaneOverlays::WriteGameScreenShot()
{
  if (!m_gameScreenShotKey.TakePress(GetKeyboardState())) {
    return;
  }
  auto* screen = dynamic_cast<CScreenFrame*>(m_game.GetScreen());
  WriteScreenShotFile(screen != nullptr ? static_cast<CFrame&>(*screen) : *m_game.GetViewFrame());
}

void COrvaneOverlays::DrawStatus(CFrameInterface& frame)
{
  if (m_game.IsPlayingInGame() && m_game.GetRoles().GetNetMessages().GetReportState().pausedByHost) {
    DrawPauseIndicator(frame);
  }
  if (!m_statusText.empty()) {
    DrawStatusText(frame);
  }
}

void COrvaneOverlays::DrawPauseIndicator(CFrameInterface& frame)
{
  const CRect& screen = m_game.GetViewport();
  int x = screen.left + kPauseLeft;
  int y = screen.top + kPauseTop;
  int textY = kPauseTextY;
  // Where the rules place it, the pause-time window's right edge meets it.
  if (const COrvaneCustomRules* rules = GetOrvaneCustomRules(m_game.GetRules())) {
    x = rules->GetPausePos().x;
    y = rules->GetPausePos().y;
    textY = rules->GetTimeOffsetPos().y;
  }
  CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
  const float pulseClock = m_game.GetRoles().GetUpdateStep().GetPausePulseClock();
  const float alpha = GetPauseIndicatorAlpha(pulseClock);
  const CAlphaScope scope(&blitter, alpha);
  CSequence* indicator = m_game.GetRoles().GetPreload().GetPauseIndicator();
  if (indicator != nullptr && indicator->GetFrameCount() > 0) {
    const int index = GetPauseIndicatorFrame(indicator->GetFramesPerSecond(), pulseClock,
                                             static_cast<int>(indicator->GetFrameCount()));
    if (CFrame* picture = indicator->GetFrame(static_cast<std::uint32_t>(index))) {
      frame.DrawFrame(picture, x, y, &blitter);
    }
  }
  if (CFont* font = FindFont("Orvane Title Red")) {
    const CAlphaScope fontScope(font->GetFontBlitter(), alpha);
    font->DrawString(&frame, x + kPauseTextX, y + textY, Translate("Pause Time Activated"));
  }
}

void COrvaneOverlays::DrawStatusText(CFrameInterface& frame)
{
  CFont* font = FindFont("Zerava Vadodedad");
  if (font == nullptr) {
    return;
  }
  const CRect& screen = m_game.GetViewport();
  const int x = screen.left + static_cast<int>(screen.Width() / 2);
  const int y = screen.top + static_cast<int>(screen.Height() / 2);
  const CAlphaScope scope(font->GetFontBlitter(), GetStatusTextAlpha(m_statusTime));
  font->DrawString(&frame, x, y, m_statusText.c_str(), kCentred);
}

// The layer is the frame in map coordinates, where the noises and the
// selection box lie.
void COrvaneOverlays::DrawOverPlayerViews(CLayer& layer, CFrameInterface& frame)
{
  m_game.GetOrvaneSaveData().GetNoise().UpdateListeningDisplay(&layer);
  const SOrvaneReportState& report = m_game.GetRoles().GetNetMessages().GetReportState();
  if (report.selectionBoxShown) {
    const int* box = report.selectionBox;
    const CColor red(static_cast<std::uint8_t>(GetSelectionBoxRed(m_selectionBoxDrawings++)), 0, 0, 255);
    layer.DrawRectOutline(CRect(box[0], box[1], box[2], box[3]), &red);
  }
  if (*m_game.GetHoverLabel() != '\0') {
    DrawHoverLabel(frame);
  }
  DrawNetworkOverlay(frame);
}

void COrvaneOverlays::WriteViewOverlaySignature(CFrameSignature& signature, CLayer& layer, CFrameInterface& frame)
{
  if (m_game.GetRoles().GetNetMessages().GetReportState().selectionBoxShown) {
    signature.MarkVolatile();
    return;
  }
  m_game.GetOrvaneSaveData().GetNoise().UpdateListeningDisplay(&signature.Record(layer));
  CFrameInterface& recorder = signature.Record(frame);
  if (*m_game.GetHoverLabel() != '\0') {
    DrawHoverLabel(recorder);
  }
  DrawNetworkOverlay(recorder);
}

void COrvaneOverlays::DrawHoverLabel(CFrameInterface& frame)
{
  CFont* font = FindFont("Orvane Small");
  if (font == nullptr) {
    return;
  }
  int x = 0;
  int y = 0;
  GetMouseState().GetPosition(x, y);
  const CSequence* sequence = m_game.GetCursor();
  const CFrame* cursor = sequence != nullptr && sequence->GetFrameCount() > 0 ? sequence->GetFrame(0) : nullptr;
  y += cursor != nullptr ? cursor->GetHeight() : 0;
  const CRect& screen = m_game.GetViewport();
  const char* label = m_game.GetHoverLabel();
  const int width = font->GetTextWidth(label, -1);
  x = std::clamp(x, static_cast<int>(screen.left) + width / 2, static_cast<int>(screen.right) - (width - width / 2));
  y = std::clamp(y, static_cast<int>(screen.top), static_cast<int>(screen.bottom) - font->GetHeight());
  font->DrawString(&frame, x, y, label, kCentred);
}

const char* COrvaneOverlays::GetNetworkOverlayText()
{
  if (!m_game.IsNetworkClient()) {
    return m_game.AllPlayersReady() ? nullptr : Translate("Waiting for client");
  }
  const float silence = m_game.GetTimeWithoutView();
  if (silence < kWaitingSilence) {
    return nullptr;
  }
  if (!m_game.GetRoles().GetNetMessages().GetReportState().pausedByHost && m_game.HasReceivedView()) {
    if (silence >= kLeaveSilence) {
      m_game.GetRoles().GetUpdateStep().RequestLeaveGame();
      return nullptr;
    }
    if (silence >= kExitCountdownSilence) {
      m_networkOverlayText =
          FillCountdown(Translate("Exiting game in %d seconds, click the playfield to restart countdown."),
                        GetExitCountdown(silence));
      return m_networkOverlayText.c_str();
    }
  }
  return Translate("Waiting for host");
}

void COrvaneOverlays::DrawNetworkOverlay(CFrameInterface& frame)
{
  const char* text = GetNetworkOverlayText();
  CFont* font = FindFont("Zerava Vadodedad");
  if (text == nullptr || font == nullptr) {
    return;
  }
  const int width = frame.GetWidth();
  const int x = width / 2;
  const int y = frame.GetHeight() / 2 - font->GetHeight() - kNetworkTextRaise;
  font->DrawWrapped(&frame, x, y, text, width, 0, kCentred);
}

void COrvaneOverlays::ShowStatusText(const char* text, float seconds)
{
  m_statusText = text != nullptr ? text : "";
  m_statusTime = seconds;
}

void COrvaneOverlays::AdvanceStatusText(float seconds)
{
  if (m_statusTime <= 0.0f) {
    return;
  }
  m_statusTime -= seconds;
  if (m_statusTime <= 0.0f) {
    m_statusText.clear();
    m_statusTime = 0.0f;
  }
}

float COrvaneOverlays::GetStatusTextAlpha(float remaining)
{
  return remaining > kStatusFadeSeconds ? 1.0f : remaining * (1.0f / kStatusFadeSeconds);
}

float COrvaneOverlays::GetPauseIndicatorAlpha(float pulseClock)
{
  const float fraction = pulseClock - std::floor(pulseClock);
  return (std::sin(kTwoPi * fraction) + 1.0f) * 0.3f + 0.4f;
}

int COrvaneOverlays::GetPauseIndicatorFrame(float framesPerSecond, float pulseClock, int frameCount)
{
  if (frameCount <= 1) {
    return 0;
  }
  const long frame = std::lround(framesPerSecond * pulseClock);
  return static_cast<int>(((frame % frameCount) + frameCount) % frameCount);
}

int COrvaneOverlays::GetSelectionBoxRed(unsigned drawing)
{
  return 16 * static_cast<int>(drawing % 16) + 15;
}

int COrvaneOverlays::GetExitCountdown(float silence)
{
  // At exactly 10 seconds (where a press on the playfield puts the timer)
  // the count would read 11: the countdown has only 10 seconds left.
  return std::min(kLongestCountdown, 1 - static_cast<int>(std::trunc(silence - kLeaveSilence)));
}
