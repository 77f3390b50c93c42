/*
 * Registers the save screen's layout; the properties it declares are the shared saved-games set
 * under the names given here.
 */
#include "frontend/orvane/OrvaneSaveGameMenu.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COrvaneSaveGameMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneSaveGameMenu::DeclareProperties(CPropertyBuilder<COrvaneSaveGameMenu>& p)
{
  DeclareSavedGamesLayout(p.Info(), {"Save", "Edit Pos", "Edit Size"});
}
