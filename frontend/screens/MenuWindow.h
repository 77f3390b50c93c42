#pragma once
// CMenuWindow: the base of every screen: a frame window bound to a menu id
// (kNoMenu for none). While it exists the game records it among its open
// interface windows and stays paused (two open menus pause it twice); it
// takes the font of its screen's entry, and its screen's layout definition
// animates and draws its decorations between the window's face and its
// children. Each opening resets the decorations and each closing releases
// them: every opening of a screen shares one definition.
//
// A plain menu window keeps the titled window's face and dragging; the
// screens that cover the screen replace them.

#include "ui/JFrameWindow.h"

class CInterfaceWindows;
class COrvaneMenuDefinition;
struct SIntPair;

class CMenuWindow : public CJFrameWindow
{
public:
  static constexpr int kNoMenu = -1;

  // The window is not linked into the parent: the caller opens it like any
  // screen. It enters the game's open-window list and pauses the game here.
  CMenuWindow(CJWindow* parent, const char* title, int menuId);
  // Closes the definition's decorations, leaves the open-window list and
  // lowers the pause count; the frame window then puts back a window that
  // this one covered.
  ~CMenuWindow() override;

  int GetMenuId() const { return m_menuId; }
  // The layout definition of the screen entry of the id, looked up afresh
  // (the rules own it); null for kNoMenu, without a game or an entry.
  COrvaneMenuDefinition* GetMenuDefinition() const;
  // The definition when it is of (or derives from) the screen's own class;
  // a definition of any other class counts as none.
  template <class TDefinition> TDefinition* GetMenuDefinitionOf() const
  {
    return dynamic_cast<TDefinition*>(GetMenuDefinition());
  }

  // The size and position points (not owned), applied by RefreshLayout as a
  // layout window applies its own.
  void SetLayoutRefs(const SIntPair* size, const SIntPair* position);
  void RefreshLayout() override;

  // The children, then the definition's decorations.
  void Update(float seconds) override;
  // The face, the decorations, then the children.
  void Draw(CFrameInterface* target) override;

private:
  int m_menuId;
  const SIntPair* m_sizeRef = nullptr;
  const SIntPair* m_positionRef = nullptr;
  // The game that was paused, which alone is resumed: a window made before
  // any game must not lower the count of a game made after it.
  CInterfaceWindows* m_pausedGame = nullptr;
};
