/*
 * Gives a top-level window its dialog keys and a link to the window it covers. OpenOver takes this
 * window out of the tree and hands it to the new one, Destroy puts the held window back, and
 * ReplaceWith passes it on. If A opens B and C replaces B, closing C brings back A. A held window
 * has one owner, which must give it up through TakePreviousWindow before anyone else takes it.
 */
#include "ui/JFrameWindow.h"

#include "platform/KeyCodes.h"
#include "ui/ToolkitState.h"

namespace
{
} // namespace

CJFrameWindow::CJFrameWindow(CJWindow* parent, const char* title) : CJTitledWindow(parent, title) {}

CJFrameWindow::~CJFrameWindow()
{
  delete TakePreviousWindow();
}

CJWindow* CJFrameWindow::TakePreviousWindow()
{
  CJWindow* previous = m_previous;
  m_previous = nullptr;
  return previous;
}

void CJFrameWindow::SetPreviousWindow(CJWindow* window)
{
  // Setting the same window again must not delete it; only its remembered rectangle is refreshed.
  if (m_previous != nullptr && m_previous != window) {
    delete m_previous;
  }
  m_previous = window;
  if (window != nullptr) {
    m_previousRect = window->GetRect();
  }
}

void CJFrameWindow::Destroy()
{
  if (IsClosed()) {
    return;
  }
  // The window is freed later (see CJWindow::Destroy), when it has no parent
  // any more: the previous window comes back now.
  if (CJWindow* parent = GetParent(); parent != nullptr && m_previous != nullptr) {
    // Taken before it is linked, so that this window's destructor does not delete a window that is
    // back in the tree. Without a parent it stays held and is deleted with this window.
    CJWindow* previous = TakePreviousWindow();
    parent->AddChildFront(previous, kPlaceAsSet, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
    previous->SetRect(m_previousRect);
  }
  CJTitledWindow::Destroy();
}

bool CJFrameWindow::MoveFocus(bool forward)
{
  GetToolkitState().keyboardFocusMode = true;
  CJWindow* first = GetFirstChild();
  // The first child counts as the focused one, so bringing the next tab stop to the front moves
  // the focus.
  CJWindow* next = first == nullptr ? nullptr : forward ? first->NextTabStop() : first->PreviousTabStop();
  if (next == nullptr) {
    return false;
  }
  BringToFront(next);
  return true;
}

bool CJFrameWindow::KeyDown(int code)
{
  if (CJTitledWindow::KeyDown(code)) {
    return true;
  }
  switch (code) {
  case KeyCharacter::Up:
  case KeyCharacter::Left:
    return MoveFocus(false);
  case KeyCharacter::Down:
  case KeyCharacter::Right:
    return MoveFocus(true);
  case KeyCharacter::Enter:
    // Enter goes to the focused child first and reaches the default button only if that child does
    // not activate. Without children it does nothing, even if a default button is set.
    if (GetFirstChild() == nullptr) {
      return false;
    }
    if (GetFirstChild()->Activate()) {
      return true;
    }
    [[fallthrough]];
  case kActivateDefaultCode:
    if (GetDefaultButton() == nullptr) {
      return false;
    }
    GetDefaultButton()->Activate();
    return true;
  case KeyCharacter::Escape:
    if (GetCancelButton() == nullptr) {
      return false;
    }
    GetCancelButton()->Activate();
    return true;
  default:
    return false;
  }
}

void CJFrameWindow::ReplaceWith(CJFrameWindow* window, bool centred)
{
  // Closing takes this window out of the tree: what the new window needs is read first.
  CJWindow* parent = GetParent();
  window->SetModal(IsModal());
  // SetPreviousWindow records the rectangle the held window has now, so the one remembered here is
  // saved first and written over it afterwards. The held window is also taken before Close, so
  // that closing has nothing to restore.
  const CRect previousRect = m_previousRect;
  CJWindow* previous = TakePreviousWindow();
  window->SetPreviousWindow(previous);
  if (previous != nullptr) {
    window->m_previousRect = previousRect;
  }
  Close();
  if (parent != nullptr) {
    parent->AddChildFront(window, centred ? kPlaceCentred : kPlaceAsSet, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  }
}

void CJFrameWindow::OpenOver(CJFrameWindow* window, bool centred)
{
  CJWindow* parent = GetParent();
  window->SetModal(IsModal());
  if (parent != nullptr) {
    parent->RemoveChild(this);
    parent->AddChildFront(window, centred ? kPlaceCentred : kPlaceAsSet, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
  }
  // From here the new window owns this one and remembers its rectangle. Any other window it held
  // is deleted.
  window->SetPreviousWindow(this);
}
