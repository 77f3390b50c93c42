// The game object's side of the interface windows: the screen entries and
// the open-window list live in the game's custom rules.

#include "game/Orvane.h"

#include "graphics/Font.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JWindow.h"

#include <vector>

void COrvane::AddInterfaceWindow(CJWindow* window, int menuId)
{
  if (COrvaneCustomRules* custom = GetOrvaneCustomRules(GetRules())) {
    custom->AddInterfaceWindow(window, menuId);
  }
}

void COrvane::RemoveInterfaceWindow(CJWindow* window, int menuId)
{
  if (COrvaneCustomRules* custom = GetOrvaneCustomRules(GetRules())) {
    custom->RemoveInterfaceWindow(window, menuId);
  }
}

CAnimatedMenuInfo* COrvane::FindInterfaceEntry(int menuId) const
{
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(GetRules());
  return custom != nullptr ? custom->FindMenuEntry(menuId) : nullptr;
}

CFont* COrvane::GetInterfaceFont(int menuId)
{
  const CAnimatedMenuInfo* entry = FindInterfaceEntry(menuId);
  // The table answers its first font for an index past its end.
  return entry != nullptr ? GetFontTable().GetFont(entry->GetMenuFont()) : nullptr;
}

void COrvane::CloseInterfaceWindows()
{
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(GetRules());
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
