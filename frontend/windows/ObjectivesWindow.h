#pragma once
// CObjectivesWindow: the window that shows the objectives list inside the
// area a screen definition gives it, following that definition's size,
// position and line spacing.

#include "frontend/screens/MenuWindow.h"

#include <cstdint>

struct SIntPair;

class CObjectivesWindow : public CMenuWindow
{
public:
  CObjectivesWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position, const std::uint32_t* spacing);
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  // The menu window's own drawing, then the list from its top.
  void Draw(CFrameInterface* target) override;

private:
  const std::uint32_t* m_spacing;
};
