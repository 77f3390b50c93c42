#pragma once
// The game's side of its interface windows: the record of the windows open
// now (a menu window enters it when made and leaves it when destroyed), the
// screen entries that hold each screen's font and layout definition, and the
// pause count that every menu window raises for its whole life. The game
// object implements it and registers itself; without one a menu window is
// recorded nowhere, keeps its parent's font, has no definition and pauses
// nothing.

class CAnimatedMenuInfo;
class CFont;
class CJWindow;

class CInterfaceWindows
{
public:
  virtual ~CInterfaceWindows() = default;
  virtual void AddInterfaceWindow(CJWindow* window, int menuId) = 0;
  virtual void RemoveInterfaceWindow(CJWindow* window, int menuId) = 0;
  // The font of the screen entry of that id; null when there is none.
  virtual CFont* GetInterfaceFont(int menuId) = 0;
  // The first screen entry of that id; null when there is none.
  virtual CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const = 0;
  // Raise and lower the game's pause count.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

void SetInterfaceWindows(CInterfaceWindows* windows);
// Null when no game registered one.
CInterfaceWindows* GetInterfaceWindows();
