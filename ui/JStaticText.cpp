#include "ui/JStaticText.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"

CJStaticText::CJStaticText(CJWindow* parent, const char* text, bool translate)
    : m_text(text == nullptr ? ""
             : translate     ? Translate(text)
                             : text)
{
  SetFont(parent != nullptr ? parent->GetFont() : nullptr);
  if (const CFont* font = GetFont()) {
    SetWidth(font->GetTextWidth(m_text.c_str(), static_cast<int>(m_text.size())));
    SetHeight(font->GetHeight());
  }
}

void CJStaticText::Draw(CFrameInterface* target)
{
  if (const CFont* font = GetFont(); font != nullptr && target != nullptr) {
    font->DrawString(target, GetScrollX(), GetScrollY(), m_text.c_str());
  }
  CJWindow::Draw(target);
}
