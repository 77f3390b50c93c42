/*
 * Ties a frame window's lifetime to the game's list of interface windows, its pause count and the
 * layout definition found through the menu id. The constructor records the window, pauses the game
 * and then opens the definition; the destructor closes the definition first, then leaves the list
 * and resumes. Between the two, Update and Draw fetch the definition again on each call and go on
 * without it when there is none.
 */
#include "frontend/screens/MenuWindow.h"

#include "frontend/orvane/OrvaneMenuDefinition.h"
#include "frontend/windows/InterfaceWindows.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "ui/JLayoutWindow.h"

CMenuWindow::CMenuWindow(CJWindow* parent, const char* title, int menuId)
    : CJFrameWindow(parent, title), m_menuId(menuId)
{
  CInterfaceWindows* game = GetInterfaceWindows();
  if (game == nullptr) {
    return;
  }
  // Windows without a menu are recorded too: closing the interface closes
  // every window the game knows of.
  game->AddInterfaceWindow(this, m_menuId);
  if (CFont* font = game->GetInterfaceFont(m_menuId)) {
    SetFont(font);
  }
  game->Pause();
  m_pausedGame = game;
  if (COrvaneMenuDefinition* definition = GetMenuDefinition()) {
    definition->OnMenuOpen(this);
  }
}

CMenuWindow::~CMenuWindow()
{
  if (COrvaneMenuDefinition* definition = GetMenuDefinition()) {
    definition->OnMenuClose(this);
  }
  if (CInterfaceWindows* game = GetInterfaceWindows()) {
    game->RemoveInterfaceWindow(this, m_menuId);
    if (game == m_pausedGame) {
      game->Resume();
    }
  }
}

COrvaneMenuDefinition* CMenuWindow::GetMenuDefinition() const
{
  const CInterfaceWindows* game = GetInterfaceWindows();
  if (m_menuId == kNoMenu || game == nullptr) {
    return nullptr;
  }
  const CAnimatedMenuInfo* entry = game->FindInterfaceEntry(m_menuId);
  // The cast gives null for a definition of another class as well as for a missing one, so callers
  // need a single null test.
  return entry != nullptr ? dynamic_cast<COrvaneMenuDefinition*>(entry->GetDefinition()) : nullptr;
}

void CMenuWindow::SetLayoutRefs(const SIntPair* size, const SIntPair* position)
{
  m_sizeRef = size;
  m_positionRef = position;
}

void CMenuWindow::RefreshLayout()
{
  // The references are applied before the base refresh, which then works from the new size and
  // position.
  ApplyLayoutRefs(*this, m_sizeRef, m_positionRef);
  CJFrameWindow::RefreshLayout();
}

void CMenuWindow::Update(float seconds)
{
  CJFrameWindow::Update(seconds);
  if (COrvaneMenuDefinition* definition = GetMenuDefinition()) {
    definition->UpdateNernies(seconds);
  }
}

void CMenuWindow::Draw(CFrameInterface* target)
{
  if (target != nullptr) {
    DrawFace(target);
    if (COrvaneMenuDefinition* definition = GetMenuDefinition()) {
      definition->DrawNernies(target);
    }
  }
  // Calls CJWindow's Draw directly, since the face has already been drawn above through DrawFace.
  CJWindow::Draw(target);
}
