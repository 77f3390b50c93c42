/*
 * Binds the key configuration screen's property names to its fields. The points and the button
 * spacing are live and lay the newest interface window out again when changed, while the six texts
 * are stored without a refresh.
 */
#include "frontend/orvane/OrvaneConfigControlMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneConfigControlMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneConfigControlMenu::DeclareProperties(CPropertyBuilder<COrvaneConfigControlMenu>& p)
{
  using Self = COrvaneConfigControlMenu;
  // The exit and reset buttons have six properties each, grouped under "Buttons/"; the points
  // below are declared without that group.
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Reset", &Self::m_resetButton, "Reset");
  Live(p.Point("ButtonStart Pos", &Self::m_buttonStartPos));
  Live(p.Point("ConfigStart Pos", &Self::m_configStartPos));
  Live(p.Point("ConfigStart Size", &Self::m_configStartSize));
  // The default 2 matches the initialiser in the header, so the two should change together.
  Live(p.Int("Button Spacing", &Self::m_buttonSpacing, 2));
  // Not wrapped in Live: a new text is seen when the screen next reads the field, not through a
  // forced layout.
  p.String("Action Text", &Self::m_actionText);
  p.String("Move Text", &Self::m_moveText);
  p.String("Inventory Text", &Self::m_inventoryText);
  p.String("Action Help Text", &Self::m_actionHelpText);
  p.String("Move Help Text", &Self::m_moveHelpText);
  p.String("Inventory Help Text", &Self::m_inventoryHelpText);
  // The three areas are separate position and size pairs, each declared by hand, so a further area
  // needs its own two fields, accessors and declarations.
  Live(p.Point("Button1 Pos", &Self::m_button1Pos));
  Live(p.Point("Button1 Size", &Self::m_button1Size));
  Live(p.Point("Button2 Pos", &Self::m_button2Pos));
  Live(p.Point("Button2 Size", &Self::m_button2Size));
  Live(p.Point("Button3 Pos", &Self::m_button3Pos));
  Live(p.Point("Button3 Size", &Self::m_button3Size));
  Live(p.Point("HelpText Pos", &Self::m_helpTextPos));
  Live(p.Point("HelpText Size", &Self::m_helpTextSize));
  Live(p.Point("MouseTitle Pos", &Self::m_mouseTitlePos));
  Live(p.Point("MouseConfig Pos", &Self::m_mouseConfigPos));
  Live(p.Point("Mouse Pos", &Self::m_mousePos));
  Live(p.Point("Mouse Size", &Self::m_mouseSize));
  Live(p.Point("KeyChangeList Pos", &Self::m_keyChangeListPos));
  Live(p.Point("KeyChangeList Size", &Self::m_keyChangeListSize));
  Live(p.Point("MouseImage Pos", &Self::m_mouseImagePos));
  Live(p.Point("ReverseMouse Pos", &Self::m_reverseMousePos));
}
