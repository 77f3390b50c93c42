#pragma once
// The toolkit as the application reaches it (see core/ApplicationWindowToolkit.h):
// registered at start-up, it keeps the application's font as the default
// font and makes the root screen window.

#include "core/ApplicationWindowToolkit.h"

class CWindowToolkit : public CApplicationWindowToolkit
{
public:
  void SetDefaultFont(CFont* font) override;
  CApplicationRootWindow* CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font) override;
};
