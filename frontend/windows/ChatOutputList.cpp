/*
 * Collects chat lines from the in-game commands' text-line handler and draws them from the
 * window's bottom edge upwards. AddLine stores a line, shows the window and refills the display
 * time; Update drains that time and hides the window below zero. Drawing also trims: the lines
 * that found no room are erased there, so the stored lines depend on the window's height and on
 * Draw being called.
 */
#include "frontend/windows/ChatOutputList.h"

#include "core/ScalarProperties.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "graphics/Font.h"

#include <optional>

namespace
{
constexpr const char* kChatOutputFolder = "Chat";
// Between the wrapped lines of one chat line, and between chat lines.
constexpr int kChatWrapGap = 1;
constexpr int kChatLineGap = 3;

CChatOutputList* g_gameChatOutputList = nullptr;
} // namespace

CChatOutputList::CChatOutputList(CJWindow* parent)
    : CJImageWindow(parent, nullptr, kChatOutputFolder, "Output Background")
{
  SetFont(FindHudFont("Orvane Small"));
  SetSpacing(0, 0);
  SetTextMargin(0);
  RefreshLayout();
  g_gameChatOutputList = this;
  if (CInGameCommands* commands = GetInGameCommands()) {
    // The handler captures nothing and goes through the global pointer, so it reaches whichever
    // list is registered when a text arrives.
    commands->SetTextLineHandler([](const char* text) {
      if (g_gameChatOutputList != nullptr) {
        g_gameChatOutputList->AddLine(text);
      }
    });
  }
}

CChatOutputList::~CChatOutputList()
{
  // When a newer list has taken over, the handler serves that one and must stay set.
  if (g_gameChatOutputList != this) {
    return;
  }
  g_gameChatOutputList = nullptr;
  if (CInGameCommands* commands = GetInGameCommands()) {
    commands->SetTextLineHandler(nullptr);
  }
}

CChatOutputList* GetGameChatOutputList()
{
  return g_gameChatOutputList;
}

void CChatOutputList::AddLine(const char* text)
{
  m_lines.emplace_back(text != nullptr ? text : "");
  if (!IsVisible()) {
    Show(true);
  }
  // Refilled for each line, so a new one also ends a fade already under way. The time starts at 0,
  // so a list shown without a line hides at its first update that passes any time.
  m_displayTime = kDisplayTime;
}

void CChatOutputList::Update(float seconds)
{
  CJImageWindow::Update(seconds);
  m_displayTime -= seconds;
  if (m_displayTime < 0.0f) {
    Show(false);
  }
}

void CChatOutputList::Draw(CFrameInterface* target)
{
  // The last second fades the list out.
  std::optional<CDrawingOpacity> fading;
  // Lives until the end of Draw, so the background and the lines fade together. With 0.25 seconds
  // left the opacity is 0.25; a negative time is held at 0.
  if (m_displayTime < 1.0f) {
    fading.emplace(m_displayTime > 0.0f ? m_displayTime : 0.0f);
  }
  CJImageWindow::Draw(target);
  if (target != nullptr) {
    DrawLines(target);
  }
}

void CChatOutputList::DrawLines(CFrameInterface* target)
{
  CFont* text = FindHudFont("Orvane Small");
  CFont* shadow = FindHudFont("Orvane Small Black");
  if (text == nullptr) {
    return;
  }
  const CBlitterOpacity textOpacity(text->GetFontBlitter());
  int y = GetHeight();
  for (int i = GetLineCount() - 1; i >= 0; --i) {
    if (y <= 0) {
      // What no longer fits is not kept for later.
      m_lines.erase(m_lines.begin(), m_lines.begin() + i + 1);
      return;
    }
    const char* line = m_lines[static_cast<std::size_t>(i)].c_str();
    // Moves up by the line's whole wrapped height first, as DrawWrapped starts at the top. In a
    // window 100 high with a font 10 high, a text wrapped in two starts at 100 - 2 * (10 + 1) =
    // 78, and the next line up ends at 75.
    y -= text->CountWrappedLines(line, GetWidth()) * (text->GetHeight() + kChatWrapGap);
    const int x = GetScrollX();
    const int top = GetScrollY() + y;
    // Drawn first, one pixel right and down, so the text covers it. Without the shadow font the
    // text is drawn alone.
    if (shadow != nullptr) {
      const CBlitterOpacity shadowOpacity(shadow->GetFontBlitter());
      shadow->DrawWrapped(target, x + 1, top + 1, line, GetWidth(), kChatWrapGap);
    }
    text->DrawWrapped(target, x, top, line, GetWidth(), kChatWrapGap);
    y -= kChatLineGap;
  }
}

void CChatOutputList::RefreshLayout()
{
  const SIntPair& position = *FindHudPoint("Chat Output Pos");
  MoveTo(position.x, position.y);
  CJImageWindow::RefreshLayout();
}

// This and the mouse handlers below answer false without calling the base class, whose own
// handling would otherwise apply.
bool CChatOutputList::RouteMouseDown(int, SUiPoint, bool&)
{
  return false;
}

bool CChatOutputList::MouseDown(int, SUiPoint)
{
  return false;
}

bool CChatOutputList::MouseUp(int, SUiPoint)
{
  return false;
}

bool CChatOutputList::MouseMove(SUiPoint, SUiPoint, CSequence*&)
{
  return false;
}

bool CChatOutputList::OnMouse(SUiPoint, SUiPoint, unsigned, CSequence*&)
{
  return false;
}

bool CChatOutputList::MouseWheel(int, SUiPoint)
{
  return false;
}
