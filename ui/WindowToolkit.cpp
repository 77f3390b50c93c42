/*
 * Registers one toolkit object with the application and passes its requests on to the window
 * classes.
 */
#include "ui/WindowToolkit.h"

#include "ui/JWindow.h"

namespace
{
CWindowToolkit g_toolkit;
// Stands below g_toolkit, so the object is constructed before it is registered.
const bool kWindowToolkitRegistered = (SetApplicationWindowToolkit(&g_toolkit), true);
} // namespace

void CWindowToolkit::SetDefaultFont(CFont* font)
{
  CJWindow::SetDefaultFont(font);
}

CApplicationRootWindow* CWindowToolkit::CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font)
{
  return new CJScreenWindow(interfaceFrame, font);
}
