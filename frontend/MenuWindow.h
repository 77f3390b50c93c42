#pragma once
// CMenuWindow: the base of the front end's screens and dialogs: a window with
// a title and the id of the menu definition that lays it out.
//
// While it exists the game records it among the open interface windows, and
// it takes the font of its screen's entry. This first version keeps the title
// and the id; the menu definitions, their decorations, the fades and the
// screen music come with the front end.

#include "ui/JWindow.h"

#include <string>

class CMenuWindow : public CJWindow
{
public:
  static constexpr int kNoMenu = -1;

  // The window is not linked into the parent: the caller opens it like any
  // screen. It enters the game's open-window list here and leaves it when
  // destroyed.
  CMenuWindow(CJWindow* parent, const char* title, int menuId);
  ~CMenuWindow() override;

  const std::string& GetTitle() const { return m_title; }
  int GetMenuId() const { return m_menuId; }

private:
  std::string m_title;
  int m_menuId;
};
