/*
 * Holds one creator function, null until set; a later registration replaces the earlier one.
 */
#include "missions/ClientTeamInfoCreator.h"

namespace
{
FClientTeamInfoCreator g_clientTeamInfoCreator = nullptr;
} // namespace

void SetClientTeamInfoCreator(FClientTeamInfoCreator creator)
{
  g_clientTeamInfoCreator = creator;
}

FClientTeamInfoCreator GetClientTeamInfoCreator()
{
  return g_clientTeamInfoCreator;
}
