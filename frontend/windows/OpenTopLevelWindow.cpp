/*
 * Passes a window to the application's root window.
 */
#include "frontend/windows/OpenTopLevelWindow.h"

#include "core/ApplicationRootWindow.h"
#include "core/GameApplication.h"

namespace
{
// The window keeps the rectangle it set itself.
constexpr int kKeepOwnRectangle = 0;
} // namespace

bool OpenTopLevelWindow(CJWindow* window)
{
  CGameApplication* application = GetApplication();
  CApplicationRootWindow* root = application != nullptr ? application->GetRootWindow() : nullptr;
  // A missing application leaves root null too, so this one test covers it, and the window is not
  // touched.
  if (root == nullptr || window == nullptr) {
    return false;
  }
  root->OpenTopWindow(window, kKeepOwnRectangle);
  return true;
}
