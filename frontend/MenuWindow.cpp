#include "frontend/MenuWindow.h"

#include "frontend/InterfaceWindows.h"

CMenuWindow::CMenuWindow(CJWindow* /*parent*/, const char* title, int menuId)
    : m_title(title != nullptr ? title : ""), m_menuId(menuId)
{
  // Windows without a menu (-1) are recorded too: closing the interface
  // closes every window the game knows of.
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->AddInterfaceWindow(this, m_menuId);
    if (CFont* font = windows->GetInterfaceFont(m_menuId)) {
      SetFont(font);
    }
  }
}

CMenuWindow::~CMenuWindow()
{
  if (CInterfaceWindows* windows = GetInterfaceWindows()) {
    windows->RemoveInterfaceWindow(this, m_menuId);
  }
}
