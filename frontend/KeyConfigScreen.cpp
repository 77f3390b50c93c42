/*
 * Both functions return null, so callers must cope without a screen.
 */
#include "frontend/KeyConfigScreen.h"

CJWindow* GetKeyConfigScreen()
{
  return nullptr;
}

CJWindow* CreateKeyConfigScreen(CControlMapper* /*mapper*/)
{
  return nullptr;
}
