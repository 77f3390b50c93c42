/*
 * Builds a modal question from a screen definition, draws the wrapped text over it and passes the
 * answer to the window that asked. The constructor makes one button or two; a click comes back
 * through OnNotify, which stores the result before telling the owner, so the owner can read it
 * inside its own handler. Destroy and the destructor both clear m_owner as they take it, so the
 * owner hears of the dialog going at most once.
 */
#include "frontend/screens/ConfirmDialog.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/orvane/OrvaneConfirmDialogMenu.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "ui/JMenuButton.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kGroup = "Confirm Dialog";
constexpr const char* kQuestionFont = "Davudu Vuda";
// The question keeps this much room beside it, both sides together.
constexpr int kQuestionMargin = 128;
constexpr int kLineGap = 2;
constexpr int kCentred = 1;

// Null for an index outside the font table, so a bad number in a definition never reaches GetFont.
CFont* FontOfIndex(int index)
{
  CFontTable& fonts = GetFontTable();
  return index >= 0 && index < fonts.GetEntryCount() ? fonts.GetFont(index) : nullptr;
}

// The upper-case letter after the first '&'; -1 without one.
int AcceleratorOf(const char* caption)
{
  // "O&K" gives 'K'; a caption ending in '&' gives -1. The cast matters for bytes above 127, which
  // may be negative as char and are then undefined input for toupper.
  const char* mark = std::strchr(caption, '&');
  return mark != nullptr && mark[1] != '\0' ? std::toupper(static_cast<unsigned char>(mark[1])) : -1;
}
} // namespace

CConfirmDialog::CConfirmDialog(CJWindow* owner, const char* question, bool twoButtons)
    : CBackgroundScreen(owner, "", kGroup, "Background", kMenuId), m_question(question != nullptr ? question : ""),
      m_twoButtons(twoButtons), m_owner(owner)
{
  BeginLogSection("Confirm");
  COrvaneConfirmDialogMenu* definition = GetMenuDefinitionOf<COrvaneConfirmDialogMenu>();
  CJMenuButton* last = nullptr;
  if (twoButtons) {
    m_yesButton = AddButton("Yes", LayoutField(definition, &COrvaneConfirmDialogMenu::GetYesButton), nullptr);
    m_noButton = AddButton("No", LayoutField(definition, &COrvaneConfirmDialogMenu::GetNoButton), nullptr);
    last = m_noButton;
  } else {
    // The OK button shows the yes pictures and the dialog's own caption.
    m_singleButton = AddButton("Yes", LayoutField(definition, &COrvaneConfirmDialogMenu::GetOkButton),
                               Translate(m_singleCaption.c_str()));
    last = m_singleButton;
  }
  EndLogSection();
  SetDefaultButton(last);
  SetCancelButton(last);
  BringToFront(last);
  SetModal(true);
  RefreshLayout();
}

CConfirmDialog::~CConfirmDialog()
{
  // Answered or not: whichever of the two goes first, the other must not
  // keep it.
  if (CJWindow* owner = std::exchange(m_owner, nullptr)) {
    owner->OnNotify(this, kNotifyGone);
  }
}

void CConfirmDialog::Destroy()
{
  // An answered or already closed dialog tells nothing here, but the owner is cleared all the
  // same, which keeps the destructor silent too.
  if (CJWindow* owner = std::exchange(m_owner, nullptr); owner != nullptr && m_result == kNoAnswer && !IsClosed()) {
    owner->OnNotify(this, kNotifyGone);
  }
  CBackgroundScreen::Destroy();
}

CJMenuButton* CConfirmDialog::AddButton(const char* picture, const SMenuButton* layout, const char* caption)
{
  CJMenuButton* button = CreatePictureButton(kGroup, picture);
  if (layout != nullptr) {
    // A given caption replaces only the definition's words; position and font still come from the
    // definition.
    const char* text = caption != nullptr ? caption : layout->text.GetText();
    button->SetLabel(text, layout->textPos.x, layout->textPos.y, FontOfIndex(layout->font), kCentred,
                     AcceleratorOf(text));
    button->MoveTo(layout->pos.x, layout->pos.y);
  } else if (caption != nullptr) {
    // Without a layout a given caption is still set, at offset 0, 0 and with no font named. With
    // neither, the button gets no label.
    button->SetLabel(caption, 0, 0, nullptr, kCentred, AcceleratorOf(caption));
  }
  AddChild(button, kPlaceAsSet, nullptr, 0, 0, 0);
  return button;
}

int CConfirmDialog::QuestionTop() const
{
  auto* definition = GetMenuDefinitionOf<COrvaneConfirmDialogMenu>();
  return definition != nullptr ? definition->GetTextCenterPos().y : 0;
}

void CConfirmDialog::Draw(CFrameInterface* target)
{
  CMenuWindow::Draw(target);
  // Without its own font the question takes the dialog's.
  const CFont* font = GetFontTable().FindFont(kQuestionFont);
  font = font != nullptr ? font : GetFont();
  if (target != nullptr && font != nullptr) {
    // In a window 640 wide the text is centred on 320 and wraps at 512, which leaves 64 free on
    // either side.
    font->DrawWrapped(target, GetScrollX() + GetWidth() / 2, GetScrollY() + QuestionTop(), m_question.c_str(),
                      GetWidth() - kQuestionMargin, kLineGap, kCentred);
  }
}

void CConfirmDialog::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr) {
    return;
  }
  // The single button counts as yes, so IsYes holds once a message is acknowledged.
  if (sender == m_yesButton || sender == m_singleButton) {
    m_result = kAnsweredYes;
  } else if (sender == m_noButton) {
    m_result = kAnsweredNo;
  } else {
    return;
  }
  if (m_owner != nullptr) {
    // Members are read again after this call, so the owner must not delete the dialog from within
    // its handler.
    m_owner->OnNotify(this, kNotifyAnswered);
  }
  if (!m_twoButtons) {
    Close();
  }
}
