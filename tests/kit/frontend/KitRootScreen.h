#pragma once
// A root screen window over an offscreen 640 x 480 frame, with a blank font,
// and the mouse events a test hands it directly (screen points).

#include "kit/ui/BlockFont.h"

#include "graphics/Frame.h"
#include "ui/JWindow.h"

#include <memory>

class CKitRootScreen
{
public:
  CKitRootScreen()
  {
    screen.Create(640, 480, 16);
    root = std::make_unique<CJScreenWindow>(&screen, &font);
  }

  void Click(int button, SUiPoint point)
  {
    root->MouseDown(button, point);
    root->MouseUp(button, point);
  }
  bool DoubleClick(int button, SUiPoint point)
  {
    bool captured = false;
    return root->RouteMouseDown(button, point, captured);
  }
  void MoveTo(SUiPoint point)
  {
    CSequence* cursor = nullptr;
    root->MouseMove(point, SUiPoint{0, 0}, cursor);
  }

  CBlockFont font{10};
  CFrame screen;
  std::unique_ptr<CJScreenWindow> root;
};
