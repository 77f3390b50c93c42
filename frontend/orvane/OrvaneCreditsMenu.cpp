/*
 * Registers the credits layout as a persistent class and binds its two stored pairs to the names
 * used in data.
 */
#include "frontend/orvane/OrvaneCreditsMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneCreditsMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneCreditsMenu::DeclareProperties(CPropertyBuilder<COrvaneCreditsMenu>& p)
{
  using Self = COrvaneCreditsMenu;
  Live(p.Point("Credit Pos", &Self::m_creditPos));
  Live(p.Point("Credit Size", &Self::m_creditSize));
}
