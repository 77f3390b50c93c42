#pragma once
// CInventoryBarStrip: the inventory bar's strip, which hands the choices to
// the game and the names under the mouse to the bar's title.

#include "frontend/hud/InventoryWindow.h"

class CInventoryBar;

class CInventoryBarStrip : public CInventoryWindow
{
public:
  CInventoryBarStrip(CInventoryBar* bar, const char* name);

  // The choice goes to the host, except while the bar refreshes from the
  // host's own lists; the live state highlights the chosen kind.
  void OnSelectItem(int definition) override;
  // The bar's title names the kind (none for -1); the live state highlights it.
  void OnHoverItem(int definition) override;

private:
  CInventoryBar* m_bar;
};
