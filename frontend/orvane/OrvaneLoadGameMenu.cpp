/*
 * Registers the load screen's layout, reusing the shared saved-games declarations under this
 * screen's own names.
 */
#include "frontend/orvane/OrvaneLoadGameMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

// The registered parent is COrvaneMenuDefinition, not the C++ base COrvaneSavedGamesMenu, because
// that class declares no persistent information of its own.
IMPLEMENT_PERSISTENT(COrvaneLoadGameMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneLoadGameMenu::DeclareProperties(CPropertyBuilder<COrvaneLoadGameMenu>& p)
{
  DeclareSavedGamesLayout(p.Info(), {"Load", "Static Pos", "Static Size"});
  Live(p.Point("GameInfo Pos", &COrvaneLoadGameMenu::m_gameInfoPos));
}
