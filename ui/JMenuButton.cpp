#include "ui/JMenuButton.h"

#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "ui/WindowResources.h"

CJMenuButton::CJMenuButton(CFrame* image, CFrame* checkedImage) : m_image(image), m_checkedImage(checkedImage)
{
  if (m_image != nullptr) {
    SetWidth(m_image->GetWidth());
    SetHeight(m_image->GetHeight());
  }
}

void CJMenuButton::SetLabel(const char* text, int dx, int dy, CFont* font, int justification, int /*accelerator*/)
{
  m_label = text != nullptr ? text : "";
  m_labelX = dx;
  m_labelY = dy;
  m_labelFont = font;
  m_justification = justification;
}

void CJMenuButton::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    CFrame* image = GetChecked() != 0 && m_checkedImage != nullptr ? m_checkedImage : m_image;
    if (image != nullptr) {
      target->DrawFrame(image, GetScrollX(), GetScrollY(), &GetWindowResources().GetInterfaceBlitter());
    }
    const CFont* font = m_labelFont != nullptr ? m_labelFont : GetFont();
    if (font != nullptr && !m_label.empty()) {
      const int x = GetScrollX() + m_labelX + (m_justification == 1 ? GetWidth() / 2 : 0);
      const int y = GetScrollY() + m_labelY + (GetHeight() - font->GetHeight()) / 2;
      font->DrawString(target, x, y, m_label.c_str(), m_justification);
    }
  }
  CJWindow::Draw(target);
}
