#include "core/ApplicationScreen.h"

#include <string>

namespace {

ScreenFactory screenFactory = nullptr;
GamePaletteLoader paletteLoader = nullptr;

std::string& DisplayBackEnd()
{
  static std::string name = "null";
  return name;
}

} // namespace

void SetScreenFactory(ScreenFactory factory)
{
  screenFactory = factory;
}

CApplicationScreen* CreateApplicationScreen()
{
  return screenFactory != nullptr ? screenFactory() : nullptr;
}

void SetDisplayBackEnd(const char* name)
{
  DisplayBackEnd() = name != nullptr ? name : "null";
}

const char* GetDisplayBackEnd()
{
  return DisplayBackEnd().c_str();
}

void SetGamePaletteLoader(GamePaletteLoader loader)
{
  paletteLoader = loader;
}

void LoadGamePaletteForPreload()
{
  if (paletteLoader != nullptr) {
    paletteLoader();
  }
}
