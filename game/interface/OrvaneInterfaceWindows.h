#pragma once
// The interface windows, as one role of the game object: the screen entries
// and the open-window list, which live in the game's custom rules, the fonts
// of the entries, and closing every open window. It is the interface windows
// the front end's menu windows reach (SetInterfaceWindows); the game's flow
// and the player table close the windows through it. COrvane owns it and
// keeps the entry look-up (COrvane::FindInterfaceEntry) as a virtual seam a
// test game replaces, so every look-up goes through the game; the counted
// pause the menu windows raise stays the game's.

#include "frontend/windows/InterfaceWindows.h"

class COrvane;

class COrvaneInterfaceWindows : public CInterfaceWindows
{
public:
  explicit COrvaneInterfaceWindows(COrvane& game) : m_game(game) {}
  COrvaneInterfaceWindows(const COrvaneInterfaceWindows&) = delete;
  COrvaneInterfaceWindows& operator=(const COrvaneInterfaceWindows&) = delete;

  // Over the open-window list of the game's custom rules; without rules, or
  // with custom rules of another class, the list is not touched.
  void AddInterfaceWindow(CJWindow* window, int menuId) override;
  void RemoveInterfaceWindow(CJWindow* window, int menuId) override;
  // The game's entry of that id (COrvane::FindInterfaceEntry).
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override;
  // The first screen entry of the game's custom rules whose "Menu Name" is
  // the id; null when none, without rules or with rules of another class.
  CAnimatedMenuInfo* FindRulesEntry(int menuId) const;
  // The font-table font of the entry's "Menu Font" (an index past the table
  // gives the first), loaded on first use; null without an entry or fonts.
  CFont* GetInterfaceFont(int menuId) override;
  // The game's counted pause (COrvane::Pause and Resume).
  void Pause() override;
  void Resume() override;
  // Closing the interface (a new game begins, or the host left a network
  // game): every window of the open-window list closes, the newest first,
  // up to an empty element.
  void CloseInterfaceWindows();

private:
  COrvane& m_game;
};
