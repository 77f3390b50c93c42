#pragma once
// COrvaneSaveGameMenu: the layout of the save screen: the shared layout of
// the saved-games screens with its Save button and the name field ("Edit
// Pos", "Edit Size") (menu id 6, "Save Game Screen").

#include "frontend/orvane/OrvaneSavedGamesMenu.h"

class COrvaneSaveGameMenu : public COrvaneSavedGamesMenu
{
  DECLARE_PERSISTENT(COrvaneSaveGameMenu)
public:
  SMenuButton& GetSaveButton() { return m_ownButton; }
  SIntPair& GetEditPos() { return m_fieldPos; }
  SIntPair& GetEditSize() { return m_fieldSize; }
};
