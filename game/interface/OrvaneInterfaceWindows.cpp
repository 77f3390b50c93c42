// The interface windows: the screen entries and the open-window list live in
// the game's custom rules.

#include "game/interface/OrvaneInterfaceWindows.h"

#include "game/Orvane.h"
#include "graphics/Font.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JWindow.h"

#include <vector>

void COrvaneInterfaceWindows::AddInterfaceWindow(CJWindow* window, int menuId)
{
  if (COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules())) {
    custom->AddInterfaceWindow(window, menuId);
  }
}

void COrvaneInterfaceWindows::RemoveInterfaceWindow(CJWindow* window, int menuId)
{
  if (COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules())) {
    custom->RemoveInterfaceWindow(window, menuId);
  }
}

CAnimatedMenuInfo* COrvaneInterfaceWindows::FindInterfaceEntry(int menuId) const
{
  return m_game.FindInterfaceEntry(menuId);
}

CAnimatedMenuInfo* COrvaneInterfaceWindows::FindRulesEntry(int menuId) const
{
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules());
  return custom != nullptr ? custom->FindMenuEntry(menuId) : nullptr;
}

CFont* COrvaneInterfaceWindows::GetInterfaceFont(int menuId)
{
  const CAnimatedMenuInfo* entry = FindInterfaceEntry(menuId);
  // The table answers its first font for an index past its end.
  return entry != nullptr ? GetFontTable().GetFont(entry->GetMenuFont()) : nullptr;
}

void COrvaneInterfaceWindows::Pause()
{
  m_game.Pause();
}

void COrvaneInterfaceWindows::Resume()
{
  m_game.Resume();
}

void COrvaneInterfaceWindows::CloseInterfaceWindows()
{
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules());
  if (custom == nullptr) {
    return;
  }
  // Closing takes a window out of the tree at once; it leaves the list when
  // the toolkit deletes it, once no window's operation runs any more.
  std::vector<CJWindow*> open;
  for (int i = 0; i < custom->GetInterfaceWindowCount(); ++i) {
    open.push_back(custom->GetInterfaceWindow(i));
  }
  for (auto window = open.rbegin(); window != open.rend() && *window != nullptr; ++window) {
    (*window)->Destroy();
  }
}
