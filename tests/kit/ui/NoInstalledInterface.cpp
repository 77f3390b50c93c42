// Test programs run without the game's "Interface" folder: their windows
// start with empty shared textures instead of ending the program. The tests
// of the textures load them from folders of their own.

#include "ui/WindowResources.h"

namespace
{
const bool kWindowResourcesLeftToTheTests = (CWindowResources::SetLoadedByFirstWindow(false), true);
} // namespace
