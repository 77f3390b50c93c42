/*
 * Holds the screen factory, the palette loader and the display back end's name, each replaced by
 * its next set.
 */
#include "core/ApplicationScreen.h"

#include <string>

namespace
{

ScreenFactory g_screenFactory = nullptr;
GamePaletteLoader g_paletteLoader = nullptr;

std::string& DisplayBackEnd()
{
  // Built on the first call, so another file's static initialiser can already set or read the
  // name.
  static std::string name = "null";
  return name;
}

} // namespace

void SetScreenFactory(ScreenFactory factory)
{
  g_screenFactory = factory;
}

ScreenFactory GetScreenFactory()
{
  return g_screenFactory;
}

CApplicationScreen* CreateApplicationScreen()
{
  return g_screenFactory != nullptr ? g_screenFactory() : nullptr;
}

void SetDisplayBackEnd(const char* name)
{
  DisplayBackEnd() = name != nullptr ? name : "null";
}

const char* GetDisplayBackEnd()
{
  // The pointer holds only until the next SetDisplayBackEnd, which may move the text.
  return DisplayBackEnd().c_str();
}

void SetGamePaletteLoader(GamePaletteLoader loader)
{
  g_paletteLoader = loader;
}

GamePaletteLoader GetGamePaletteLoader()
{
  return g_paletteLoader;
}

void LoadGamePaletteForPreload()
{
  if (g_paletteLoader != nullptr) {
    g_paletteLoader();
  }
}
