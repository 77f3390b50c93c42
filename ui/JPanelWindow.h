#pragma once
// CJPanelWindow: a layout window whose face is an opaque black rectangle.

#include "ui/JLayoutWindow.h"

class CJPanelWindow : public CJLayoutWindow
{
public:
  explicit CJPanelWindow(CJWindow* parent = nullptr, const char* name = nullptr) : CJLayoutWindow(parent, name) {}

  // Fills the content rectangle with opaque black.
  void DrawFace(CFrameInterface* target) override;
};
