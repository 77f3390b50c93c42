/*
 * Draws the report with its one button and tells the owner about the button and the closing. A
 * click goes to OnNotify, which closes the dialog before it reports the exit; Destroy reports the
 * closing. After ForgetOwner neither call is made.
 */
#include "frontend/screens/HostLostDialog.h"

#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "ui/JMenuButton.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kPictureGroup = "Confirm Dialog";
constexpr const char* kTextFont = "Davudu Vuda";
constexpr int kCentred = 1;
constexpr int kLineGap = 2;

// The upper-case letter after the first '&'; -1 without one.
int AcceleratorOf(const char* caption)
{
  const char* mark = std::strchr(caption, '&');
  // An '&' at the very end counts as none. "E&XIT" gives 'X'. The cast is needed because toupper
  // isn't defined for negative char values.
  return mark != nullptr && mark[1] != '\0' ? std::toupper(static_cast<unsigned char>(mark[1])) : -1;
}

// Without the report's own font the dialog's is used.
CFont* TextFont(CFont* fallback)
{
  CFont* font = GetFontTable().FindFont(kTextFont);
  return font != nullptr ? font : fallback;
}
} // namespace

CHostLostDialog::CHostLostDialog(CJWindow* parent, IOwner* owner, const char* text, const char* exitCaption)
    : CBackgroundScreen(parent, kTitle, kPictureGroup, "Background", kNoMenu), m_text(text != nullptr ? text : ""),
      m_owner(owner)
{
  const char* caption = exitCaption != nullptr ? exitCaption : "";
  m_exitButton = CreatePictureButton(kPictureGroup, "Yes");
  m_exitButton->SetLabel(caption, 0, 0, TextFont(GetFont()), kCentred, AcceleratorOf(caption));
  AddChild(m_exitButton, kPlaceAsSet, nullptr, 0, 0, 0);
  m_exitButton->MoveTo((GetWidth() - m_exitButton->GetWidth()) / 2,
                       GetHeight() - kButtonGapBelow - m_exitButton->GetHeight());
  SetDefaultButton(m_exitButton);
  SetCancelButton(m_exitButton);
  BringToFront(m_exitButton);
  SetModal(true);
}

void CHostLostDialog::Destroy()
{
  // The pointer is cleared before the call, so a second Destroy, even one from inside the
  // callback, tells the owner nothing.
  if (IOwner* owner = std::exchange(m_owner, nullptr); owner != nullptr && !IsClosed()) {
    owner->OnHostLostClosed();
  }
  CBackgroundScreen::Destroy();
}

int CHostLostDialog::TextMargin(int dialogWidth, int textWidth)
{
  const int free = dialogWidth - textWidth;
  // In a dialog 400 wide, a text of 300 leaves 100, which is at least 64, so the margin is 50. A
  // text of 360 leaves only 40, so the margin is 32 and the text wraps within 336.
  return free >= 2 * kTextMargin ? free / 2 : kTextMargin;
}

void CHostLostDialog::Draw(CFrameInterface* target)
{
  CBackgroundScreen::Draw(target);
  const CFont* font = TextFont(GetFont());
  if (target == nullptr || font == nullptr) {
    return;
  }
  const int textWidth = font->GetTextWidth(m_text.c_str(), -1);
  const int margin = TextMargin(GetWidth(), textWidth);
  font->DrawWrapped(target, GetScrollX() + GetWidth() / 2, GetScrollY() + kTextTop, m_text.c_str(),
                    GetWidth() - 2 * margin, kLineGap, kCentred);
}

void CHostLostDialog::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr || sender != m_exitButton) {
    return;
  }
  // The dialog closes first (its owner forgets it and resumes the game),
  // then the owner leaves play.
  IOwner* owner = m_owner;
  // The owner was copied beforehand because Destroy clears m_owner.
  Close();
  if (owner != nullptr) {
    owner->OnHostLostExit();
  }
}
