#pragma once
// COrvaneMainMenu: the layout of the main menu's column of buttons: where it
// starts, where each caption sits and the gap between buttons; the buttons
// themselves are the screen's own (menu id 0, "Main Menu").

#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneMainMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneMainMenu)
public:
  SIntPair& GetMenuPos() { return m_menuPos; }
  SIntPair& GetButtonTextPos() { return m_buttonTextPos; }
  std::uint32_t GetButtonSpacing() const { return m_buttonSpacing; }
  void SetButtonSpacing(std::uint32_t spacing) { m_buttonSpacing = spacing; }

private:
  SIntPair m_menuPos{0, 0};
  SIntPair m_buttonTextPos{0, 0};
  std::uint32_t m_buttonSpacing = 2;
};
