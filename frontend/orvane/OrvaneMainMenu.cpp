/*
 * Binds the main menu's button column to named properties: its start, the caption position and the
 * gap between buttons.
 */
#include "frontend/orvane/OrvaneMainMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneMainMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneMainMenu::DeclareProperties(CPropertyBuilder<COrvaneMainMenu>& p)
{
  using Self = COrvaneMainMenu;
  Live(p.Point("Menu Pos", &Self::m_menuPos));
  Live(p.Point("ButtonText Pos", &Self::m_buttonTextPos));
  // The 2 repeats the member's initializer; keep the two in step.
  Live(p.Unsigned("Button Spacing", &Self::m_buttonSpacing, 2));
}
