/*
 * Places a text field beside a button that the owner supplies, and turns Enter in the active field
 * into a click notification to the parent. The text stays in the field after that notification;
 * emptying it takes a separate ClearLine call.
 */
#include "frontend/panels/LobbyChatInput.h"

#include "core/ScalarProperties.h"
#include "graphics/Font.h"
#include "ui/JEditField.h"
#include "ui/JMenuButton.h"

CLobbyChatInput::CLobbyChatInput(CJWindow* parent)
    : CJImageWindow(parent, nullptr, "Net Lobby", "Chat Input Background"), m_field(new CJEditField(this, ""))
{
  AddChild(m_field, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

const char* CLobbyChatInput::GetLine() const
{
  const char* text = m_field->GetText();
  return text != nullptr ? text : "";
}

void CLobbyChatInput::ClearLine()
{
  m_field->SetText("");
}

bool CLobbyChatInput::KeyDown(int code)
{
  // Enter in the active field is consumed even when the line is empty: nothing is sent, and the
  // base class doesn't see the key.
  if (code == kEnterCode && m_field->HasActiveFlag()) {
    if (HasLine()) {
      NotifyParent(kNotifyClick);
    }
    return true;
  }
  return CJImageWindow::KeyDown(code);
}

void CLobbyChatInput::RefreshLayout()
{
  CJImageWindow::RefreshLayout();
  const SIntPair point = m_fieldPoint != nullptr ? *m_fieldPoint : SIntPair{0, 0};
  const CFont* font = GetFont();
  const int buttonWidth = m_sendButton != nullptr ? m_sendButton->GetWidth() : 0;
  // A window 300 wide, point x 10 and a button 60 wide leave 300 - 20 - 60 - 8 = 212; a negative
  // result becomes 0 below.
  const int width = GetWidth() - 2 * point.x - buttonWidth - kButtonGap;
  m_field->SetSize(width > 0 ? width : 0, (font != nullptr ? font->GetHeight() : 0) + kFieldExtraHeight);
  m_field->MoveTo(point.x, point.y);
}
