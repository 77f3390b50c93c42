/*
 * Asks the application object for the screen depth, falling back to 8.
 */
#include "graphics/ScreenDepth.h"

#include "core/GameApplication.h"

int GetScreenBitDepth()
{
  const CGameApplication* application = GetApplication();
  return application != nullptr ? application->GetScreenBitDepthSetting() : 8;
}
