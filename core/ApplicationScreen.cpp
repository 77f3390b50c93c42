#include "core/ApplicationScreen.h"

#include <string>

namespace {

ScreenFactory screenFactory = nullptr;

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
