#include "frontend/orvane/OrvaneLoadGameMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneLoadGameMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneLoadGameMenu::DeclareProperties(CPropertyBuilder<COrvaneLoadGameMenu>& p)
{
  using Self = COrvaneLoadGameMenu;
  DeclareMenuButton(p, "Load", &Self::m_loadButton, "Load");
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Delete", &Self::m_deleteButton, "Delete");
  Live(p.Point("Static Pos", &Self::m_staticPos));
  Live(p.Point("Static Size", &Self::m_staticSize));
  Live(p.Point("Image Pos", &Self::m_imagePos));
  p.Unsigned("Image Width", &Self::m_imageWidth);
  Live(p.Point("List Pos", &Self::m_listPos));
  Live(p.Point("List Size", &Self::m_listSize));
  Live(p.Point("Time Pos", &Self::m_timePos));
  Live(p.Point("Time Size", &Self::m_timeSize));
  Live(p.Point("GameInfo Pos", &Self::m_gameInfoPos));
}
