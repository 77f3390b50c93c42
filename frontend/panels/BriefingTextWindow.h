#pragma once
// CBriefingTextWindow: the frame around the briefing's text pane, at the
// layout's "TextDisplay Window Pos" with "TextDisplay Window Size" (50 by 50
// where it gives 0). It draws no face of its own.

#include "ui/JFrameWindow.h"

class COrvaneBriefingMenu;

class CBriefingTextWindow : public CJFrameWindow
{
public:
  CBriefingTextWindow(CJWindow* parent, COrvaneBriefingMenu* layout);
  void DrawFace(CFrameInterface* /*target*/) override {}
};
