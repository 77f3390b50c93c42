#pragma once
// CObjectivesWindow: the window that shows the player's objectives list
// inside the area a screen definition gives it, following that definition's
// size, position and line spacing.
//
// A first version: each line's text word-wrapped in "Orvane Small" with the
// spacing between lines; the primary and secondary headings and the state
// pictures come with the objectives menu.

#include "frontend/MenuWindow.h"

#include <cstdint>

struct SIntPair;

class CObjectivesWindow : public CMenuWindow
{
public:
  CObjectivesWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position, const std::uint32_t* spacing);
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  void DrawFace(CFrameInterface* target) override;

private:
  const std::uint32_t* m_spacing;
};
