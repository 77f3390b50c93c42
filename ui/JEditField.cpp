/*
 * Edits one line of text through a caret and an anchor, both character positions from 0 to the
 * text's length; the characters between them are the selection, and equal values mean none. Keys,
 * mouse and clipboard commands change these two and the text, which the base window stores. An
 * edit reads the text as a string, alters it, collapses the selection and stores it again, then
 * reports the change. Drawing derives everything from the same positions plus a horizontal scroll,
 * which is adjusted just before the text is painted.
 */
#include "ui/JEditField.h"

#include "core/KeyboardState.h"
#include "core/Timing.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "platform/KeyCodes.h"
#include "sound/SoundBank.h"
#include "ui/Clipboard.h"
#include "ui/ToolkitState.h"

#include <algorithm>

namespace
{
constexpr int kSelectAllCode = 1;
constexpr int kAllEdges = 15;
constexpr unsigned kLeftButton = 1;
// The caret shows while this bit of the tick count is set: 256 ms on, 256 off.
constexpr std::uint32_t kCaretBlinkBit = 1u << 8;

bool ShiftHeld()
{
  const CKeyboardState& keyboard = GetKeyboardState();
  return keyboard.IsShiftDown();
}

bool CtrlHeld()
{
  const CKeyboardState& keyboard = GetKeyboardState();
  return keyboard.IsCtrlDown();
}
} // namespace

CJEditField::CJEditField(CJWindow* parent, const char* text) : CJWindow(parent, nullptr)
{
  SetTabStop(true);
  SetFramed(true);
  SetTranslate(false);
  // Typed '&' are text, not accelerator marks.
  EnableAccelerators(false);
  SetText(text);
  const CFont* font = GetFont();
  const int height = font != nullptr ? font->GetHeight() : 0;
  const std::string shown = Text();
  // An empty field gets room for twelve X; a filled one gets its text plus a margin and four X to
  // type in.
  const int width = shown.empty() ? TextWidth("XXXXXXXXXXXX", -1)
                                  : TextWidth(shown, -1) + GetTextMargin() + TextWidth("XXXX", -1) + 1;
  SetSize(width, height + 2 * GetTextMargin() + 2);
}

// The mode lives in the toolkit state, so edit fields share it: switching it in one switches it in
// the others.
bool CJEditField::IsInsertMode()
{
  return GetToolkitState().insertMode;
}

void CJEditField::SetInsertMode(bool insert)
{
  GetToolkitState().insertMode = insert;
}

std::string CJEditField::Text() const
{
  const char* text = GetText();
  return text != nullptr ? text : "";
}

// Measures the first count characters, or the whole text for -1; without a font the width is 0.
int CJEditField::TextWidth(const std::string& text, int count) const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetTextWidth(text.c_str(), count) : 0;
}

// For text set from outside: the scroll starts over and everything is selected, so that typing
// replaces it. Edits go through StoreText instead, which leaves the caret and scroll alone.
void CJEditField::SetText(const char* text)
{
  CJWindow::SetText(text);
  m_scroll = 0;
  SelectAll();
}

void CJEditField::StoreText(const std::string& text)
{
  CJWindow::SetText(text.c_str());
}

void CJEditField::SelectAll()
{
  m_anchor = 0;
  m_caret = Length();
}

void CJEditField::SetActive(bool active)
{
  // Selects on the change to active only; activating an active field again keeps its caret and
  // selection.
  if (active && !HasActiveFlag()) {
    SelectAll();
  }
  CJWindow::SetActive(active);
}

void CJEditField::Changed()
{
  Validate(Text().c_str());
  NotifyParent(kNotifyValueChanged);
}

bool CJEditField::TypeCharacter(unsigned character)
{
  std::string text = Text();
  const char typed = static_cast<char>(character);
  const int start = std::min(m_anchor, m_caret);
  if (HasSelection()) {
    // In "hello" with anchor 1 and caret 4, typing X gives "hXo" and puts the caret at 2.
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(std::abs(m_caret - m_anchor)), 1, typed);
    m_caret = start + 1;
  } else if (!IsInsertMode() && m_caret < Length()) {
    text[static_cast<std::size_t>(m_caret)] = typed;
    ++m_caret;
  } else {
    // Checked for insertion only, since replacing or overtyping cannot lengthen the text. A limit
    // of 0 means none. The refused key still counts as handled.
    if (m_maxLength != 0 && Length() >= m_maxLength) {
      GetSoundBank().PlaySound("Error.wav");
      return true;
    }
    text.insert(static_cast<std::size_t>(m_caret), 1, typed);
    ++m_caret;
  }
  m_anchor = m_caret;
  StoreText(text);
  Changed();
  return true;
}

bool CJEditField::MoveCaret(int caret)
{
  m_caret = std::clamp(caret, 0, Length());
  // With Shift the anchor stays behind, so the selection stretches to the new caret; without it
  // the selection collapses.
  if (!ShiftHeld()) {
    m_anchor = m_caret;
  }
  return true;
}

// Stores the result without reporting it, which is left to the caller. False means there was
// nothing to erase: no selection and the caret at the end.
bool CJEditField::DeleteSelectionOrNext()
{
  std::string text = Text();
  if (HasSelection()) {
    const int start = std::min(m_anchor, m_caret);
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(std::abs(m_caret - m_anchor)));
    m_caret = start;
  } else if (m_caret < Length()) {
    text.erase(static_cast<std::size_t>(m_caret), 1);
  } else {
    return false;
  }
  m_anchor = m_caret;
  StoreText(text);
  return true;
}

bool CJEditField::Backspace()
{
  // Nothing at the start, unless there is a selection: a selection made
  // towards the start (Shift+Home) leaves the caret there, and it is erased
  // as one made the other way is.
  if (!HasSelection()) {
    if (m_caret == 0) {
      return true;
    }
    // Steps back, then erases the character ahead: "abc" with the caret at 2 becomes "ac" with the
    // caret at 1. With Shift held the anchor stays, and the same character is erased as a
    // selection of one.
    --m_caret;
    if (!ShiftHeld()) {
      m_anchor = m_caret;
    }
  }
  if (DeleteSelectionOrNext()) {
    Changed();
  }
  return true;
}

bool CJEditField::KeyDown(int code)
{
  // Codes 32 to 255 are always typed as text, so the keys in the switch are reached only with
  // codes outside that range.
  if (code >= 32 && code <= 255) {
    return TypeCharacter(static_cast<unsigned>(code));
  }
  switch (code) {
  case kSelectAllCode:
    SelectAll();
    return true;
  case KeyCharacter::Home:
    return MoveCaret(0);
  case KeyCharacter::End:
    return MoveCaret(Length());
  case KeyCharacter::Left:
    return MoveCaret(m_caret - 1);
  case KeyCharacter::Right:
    return MoveCaret(m_caret + 1);
  case KeyCharacter::Backspace:
    return Backspace();
  case KeyCharacter::Insert:
    // With Shift or Ctrl it is a clipboard key, for the root window.
    if (ShiftHeld() || CtrlHeld()) {
      return false;
    }
    SetInsertMode(!IsInsertMode());
    return true;
  default:
    return false;
  }
}

// An argument of 0 just asks whether the command is possible and changes nothing; Cut, Paste and
// Clear follow the same rule.
bool CJEditField::Copy(int argument)
{
  if (!HasSelection()) {
    return false;
  }
  if (argument != 0) {
    const std::string text = Text();
    const int start = std::min(m_anchor, m_caret);
    CopyTextToClipboard(text.c_str() + start, static_cast<std::size_t>(std::abs(m_caret - m_anchor)));
  }
  return true;
}

bool CJEditField::Cut(int argument)
{
  if (!Copy(argument)) {
    return false;
  }
  // Copy succeeds only with a selection, so Clear removes exactly the characters that were copied.
  return argument == 0 || Clear(argument);
}

bool CJEditField::Paste(int argument)
{
  const char* pasted = PasteTextFromClipboard();
  if (pasted == nullptr) {
    return false;
  }
  if (argument == 0) {
    return true;
  }
  // The holder's buffer stays until the next paste, and typing pastes nothing.
  const std::string text = pasted;
  // Erased up front, so that a paste holding no printable character still removes the selection.
  if (HasSelection()) {
    DeleteSelectionOrNext();
    Changed();
  }
  for (const char character : text) {
    // Control codes would act as keys (1 selects all, 8 erases): only characters are typed.
    const auto code = static_cast<unsigned char>(character);
    if (code >= 32) {
      // Typing each character applies the length limit, the overtype mode and the change report as
      // for real keys.
      KeyDown(code);
    }
  }
  return true;
}

bool CJEditField::Clear(int argument)
{
  if (argument != 0) {
    DeleteSelectionOrNext();
    NotifyParent(kNotifyValueChanged);
  }
  return true;
}

int CJEditField::CaretAt(int x) const
{
  const std::string text = Text();
  const int wanted = x + m_scroll;
  int caret = 0;
  for (int count = 1; count <= static_cast<int>(text.size()); ++count) {
    // The caret passes a character only near its right edge. With characters 10 wide and no
    // scroll, x = 18 gives caret 1 (20 - 2 is not below 18) and x = 19 gives caret 2.
    if (TextWidth(text, count) - 2 < wanted) {
      caret = count;
    }
  }
  return caret;
}

bool CJEditField::OnMouse(SUiPoint point, SUiPoint /*movement*/, unsigned buttons, CSequence*& cursor)
{
  if ((buttons & kLeftButton) == 0) {
    return false;
  }
  const bool dragging = (GetCaptureButtons() & kLeftButton) != 0;
  const CRect& area = GetAbsoluteRect();
  const bool inside = point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
  // A drag keeps following the pointer outside the field, which lets the selection reach text
  // beyond the edge; a press outside without a drag puts the caret at the start.
  m_caret = inside || dragging ? CaretAt(point.x - area.left - GetTextMargin()) : 0;
  // The first press sets the anchor and dragging then moves the caret alone, which makes the
  // selection. A press with Shift extends the existing one.
  if (!dragging && !ShiftHeld()) {
    m_anchor = m_caret;
  }
  cursor = GetUiCursor(kEditCursor);
  return true;
}

CSequence* CJEditField::GetCursor(SUiPoint point) const
{
  return IsEnabled() ? GetUiCursor(kEditCursor) : CJWindow::GetCursor(point);
}

void CJEditField::KeepCaretInView()
{
  const std::string text = Text();
  const int view = GetWidth() - 2 * GetTextMargin();
  const int caretX = TextWidth(text, m_caret);
  // With a view of 100, a caret at 250 scrolls to 150, and moving it back to 120 scrolls to 120.
  // If the text then shrinks to 180, only 60 of it would show, so the scroll drops to 80.
  if (caretX - m_scroll > view) {
    m_scroll = caretX - view;
  }
  if (caretX < m_scroll) {
    m_scroll = caretX;
  }
  // A text that got shorter than the field scrolls back.
  const int width = TextWidth(text, -1);
  if (width - m_scroll < view) {
    m_scroll = std::max(0, width - view);
  }
}

void CJEditField::DrawCaret(CFrameInterface* target, int x, int y)
{
  const std::string text = Text();
  const CFont* font = GetFont();
  const int height = font != nullptr ? font->GetHeight() : 0;
  const CColor& color = GetColor(kTextColor);
  const int caretX = x + TextWidth(text, m_caret);
  // A thin line marks insertion. Overtyping shows a block as wide as the character it will
  // replace, but at the end there is none, so the line is used there too.
  if (IsInsertMode() || m_caret >= Length()) {
    target->FillRect(CRect(caretX, y, caretX + 1, y + height), &color);
    return;
  }
  const int charWidth = TextWidth(text.substr(static_cast<std::size_t>(m_caret), 1), 1);
  target->FillRect(CRect(caretX, y, caretX + charWidth, y + height), &color);
}

void CJEditField::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    const int x = GetScrollX();
    const int y = GetScrollY();
    const int margin = GetTextMargin();
    DrawUiBevel(GetFont(), target, CRect(x, y, x + GetWidth(), y + GetHeight()), false, kAllEdges, false);
    const bool live = HasActiveFlag() && IsEnabled();
    if (live) {
      // Must come before textX is computed, which uses the scroll.
      KeepCaretInView();
    }
    const int textX = x + margin - m_scroll;
    const int textY = y + margin + 1;
    const CFont* font = GetFont();
    if (live && HasSelection() && font != nullptr) {
      const std::string text = Text();
      const int from = TextWidth(text, std::min(m_anchor, m_caret));
      const int to = TextWidth(text, std::max(m_anchor, m_caret));
      // Filled before the text is drawn, so that the characters lie on top of the highlight.
      target->FillRect(CRect(textX + from, textY, textX + to, textY + font->GetHeight()), &GetColor(kSelectionColor));
    }
    // DrawText dims the text of a disabled field itself.
    DrawText(target, textX, textY, 0);
    if (live && (GetTickCount() & kCaretBlinkBit) != 0) {
      DrawCaret(target, textX, textY);
    }
  }
  CJWindow::Draw(target);
}
