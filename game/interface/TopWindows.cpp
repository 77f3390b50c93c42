#include "game/interface/TopWindows.h"

#include "core/ApplicationRootWindow.h"
#include "ui/JWindow.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <vector>

bool IsShownByRoot(CLayerGame& game, const CJWindow* window)
{
  auto* root = dynamic_cast<CJWindow*>(game.GetRootWindow());
  if (window == nullptr || root == nullptr) {
    return false;
  }
  const std::vector<CJWindow*>& children = root->GetChildren();
  return std::find(children.begin(), children.end(), window) != children.end();
}

void DestroyTopWindow(CLayerGame& game, CJWindow*& window)
{
  // The root window owns what it shows: a window it let go of already (the
  // root replaced, the window closed) is only forgotten.
  if (IsShownByRoot(game, window)) {
    window->Destroy();
  }
  window = nullptr;
}
