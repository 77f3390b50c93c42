#pragma once
// COrvaneLoadGameMenu: the layout of the load screen: the shared layout of
// the saved-games screens with its Load button and the label ("Static Pos",
// "Static Size"), and the chosen game's information lines (menu id 7, "Load
// Game Screen").

#include "frontend/orvane/OrvaneSavedGamesMenu.h"

class COrvaneLoadGameMenu : public COrvaneSavedGamesMenu
{
  DECLARE_PERSISTENT(COrvaneLoadGameMenu)
public:
  SMenuButton& GetLoadButton() { return m_ownButton; }
  SIntPair& GetStaticPos() { return m_fieldPos; }
  SIntPair& GetStaticSize() { return m_fieldSize; }
  SIntPair& GetGameInfoPos() { return m_gameInfoPos; }

private:
  SIntPair m_gameInfoPos{0, 0};
};
