#include "frontend/orvane/OrvaneSaveGameMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneSaveGameMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneSaveGameMenu::DeclareProperties(CPropertyBuilder<COrvaneSaveGameMenu>& p)
{
  using Self = COrvaneSaveGameMenu;
  DeclareMenuButton(p, "Save", &Self::m_saveButton, "Save");
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Delete", &Self::m_deleteButton, "Delete");
  Live(p.Point("Edit Pos", &Self::m_editPos));
  Live(p.Point("Edit Size", &Self::m_editSize));
  Live(p.Point("Image Pos", &Self::m_imagePos));
  p.Unsigned("Image Width", &Self::m_imageWidth);
  Live(p.Point("List Pos", &Self::m_listPos));
  Live(p.Point("List Size", &Self::m_listSize));
  Live(p.Point("Time Pos", &Self::m_timePos));
  Live(p.Point("Time Size", &Self::m_timeSize));
}
