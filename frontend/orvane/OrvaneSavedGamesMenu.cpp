/*
 * Declares the layout shared by the save and load screens into the class information that each
 * passes in. This class is not registered as persistent itself, so each screen has to call the
 * function from its own DeclareProperties.
 */
#include "frontend/orvane/OrvaneSavedGamesMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

void COrvaneSavedGamesMenu::DeclareSavedGamesLayout(CClassInfo& info, const SOwnNames& names)
{
  using Self = COrvaneSavedGamesMenu;
  // The builder is typed on this base, which may name its private members, while the properties
  // land in the screen class's information.
  CPropertyBuilder<Self> p(info);
  DeclareMenuButton(p, names.button, &Self::m_ownButton, names.button);
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Delete", &Self::m_deleteButton, "Delete");
  Live(p.Point(names.fieldPos, &Self::m_fieldPos));
  Live(p.Point(names.fieldSize, &Self::m_fieldSize));
  Live(p.Point("Image Pos", &Self::m_imagePos));
  p.Unsigned("Image Width", &Self::m_imageWidth);
  Live(p.Point("List Pos", &Self::m_listPos));
  Live(p.Point("List Size", &Self::m_listSize));
  Live(p.Point("Time Pos", &Self::m_timePos));
  Live(p.Point("Time Size", &Self::m_timeSize));
}
