#pragma once
// The game's record of the interface windows open now: a menu window enters
// it when made and leaves it when destroyed, and takes the font its screen's
// entry names. The game object implements it and registers itself; without
// one a menu window is recorded nowhere and keeps its parent's font.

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
};

void SetInterfaceWindows(CInterfaceWindows* windows);
// Null when no game registered one.
CInterfaceWindows* GetInterfaceWindows();
