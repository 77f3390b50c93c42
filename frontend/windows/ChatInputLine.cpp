/*
 * Takes a chat message from the keyboard through a child edit field and passes it to the in-game
 * commands on Enter. Each way of ending the input goes through ClearAndHide, so the next showing
 * starts with an empty field. Showing the line or pressing another key refills the idle time that
 * Update drains. The last line constructed is the one GetGameChatInputLine returns.
 */
#include "frontend/windows/ChatInputLine.h"

#include "core/ScalarProperties.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/HudLayout.h"
#include "graphics/Font.h"
#include "ui/JEditField.h"

#include <string>

namespace
{
constexpr const char* kChatFolder = "Chat";
// The field's height beyond one line of its font.
constexpr int kChatFieldExtraHeight = 4;

CChatInputLine* g_gameChatInputLine = nullptr;

// No accelerator letters, and text flush with the window's edges.
void SetPlainTextLayout(CJWindow& window)
{
  window.EnableAccelerators(false);
  window.SetSpacing(0, 0);
  window.SetTextMargin(0);
}
} // namespace

CChatInputLine::CChatInputLine(CJWindow* parent) : CJImageWindow(parent, nullptr, kChatFolder, "Input Background")
{
  SetFont(FindHudFont("Orvane Small"));
  SetPlainTextLayout(*this);
  m_field = new CJEditField(this, "");
  SetPlainTextLayout(*m_field);
  AddChild(m_field, kPlaceAsSet, nullptr, 0, 0, 0);
  // Sizes and moves m_field, so it must come after the field is made.
  RefreshLayout();
  g_gameChatInputLine = this;
}

CChatInputLine::~CChatInputLine()
{
  // A newer line may have registered itself since; its pointer must survive this one's end.
  if (g_gameChatInputLine == this) {
    g_gameChatInputLine = nullptr;
  }
}

CChatInputLine* GetGameChatInputLine()
{
  return g_gameChatInputLine;
}

void CChatInputLine::RefreshLayout()
{
  const SIntPair& position = *FindHudPoint("Chat Input Pos");
  const SIntPair& offset = *FindHudPoint("Chat Field Input Offset");
  MoveTo(position.x, position.y);
  const CFont* font = GetFont();
  // The offset counts on both sides: a window 200 wide with an offset of 5 gives a field 190 wide.
  m_field->SetSize(GetWidth() - 2 * offset.x, (font != nullptr ? font->GetHeight() : 0) + kChatFieldExtraHeight);
  m_field->MoveTo(offset.x, offset.y);
  CJImageWindow::RefreshLayout();
}

void CChatInputLine::Update(float seconds)
{
  CJImageWindow::Update(seconds);
  // Runs without a visibility check, so the time may already be below zero when the line is shown;
  // Show refills it.
  m_idleTime -= seconds;
  if (m_idleTime < 0.0f) {
    ClearAndHide();
  }
}

void CChatInputLine::ClearAndHide()
{
  m_field->SetText("");
  Show(false);
}

bool CChatInputLine::KeyDown(int code)
{
  if (code == kEnterCode) {
    // Must be read before ClearAndHide empties the field. Without in-game commands the text is
    // dropped, but the line still hides.
    const std::string text = m_field->GetText() != nullptr ? m_field->GetText() : "";
    if (CInGameCommands* commands = GetInGameCommands()) {
      commands->SendChatText(text.c_str());
    }
    ClearAndHide();
    return true;
  }
  if (code == kEscapeCode) {
    ClearAndHide();
    return true;
  }
  m_idleTime = kIdleTime;
  return CJImageWindow::KeyDown(code);
}

void CChatInputLine::Show(bool visible, bool raise)
{
  CJImageWindow::Show(visible, raise);
  if (visible) {
    m_idleTime = kIdleTime;
    // The keys the line does not take go to the field.
    m_field->SetActive(true);
  }
}
