#include "frontend/MenuWindow.h"

CMenuWindow::CMenuWindow(CJWindow* /*parent*/, const char* title, int menuId)
    : m_title(title != nullptr ? title : ""), m_menuId(menuId)
{
}

CMenuWindow::~CMenuWindow() = default;
