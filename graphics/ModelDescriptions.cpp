/*
 * Keeps one global pointer, null until set; a later call replaces it without deleting.
 */
#include "graphics/ModelDescriptions.h"

namespace
{
CModelDescriptions* g_modelDescriptions = nullptr;
}

void SetModelDescriptions(CModelDescriptions* descriptions)
{
  g_modelDescriptions = descriptions;
}

CModelDescriptions* GetModelDescriptions()
{
  return g_modelDescriptions;
}
