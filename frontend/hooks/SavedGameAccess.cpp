/*
 * Holds the save and load screens' access object, unowned and null until set.
 */
#include "frontend/hooks/SavedGameAccess.h"

namespace
{
CSavedGameAccess* g_savedGameAccess = nullptr;
} // namespace

void SetSavedGameAccess(CSavedGameAccess* access)
{
  g_savedGameAccess = access;
}

CSavedGameAccess* GetSavedGameAccess()
{
  return g_savedGameAccess;
}
