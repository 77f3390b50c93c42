#pragma once
// CInventoryPopup: the full inventory over the strip: one column per group
// above its cell, every item of the group from the bottom up. A click chooses
// any item; the strip opens and closes it.

#include "ui/JWindow.h"

class CInventoryWindow;

class CInventoryPopup : public CJWindow
{
public:
  explicit CInventoryPopup(CInventoryWindow* strip);
  ~CInventoryPopup() override;

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;

  // The column and entry under the screen point; false over no item.
  bool FindEntryAt(SUiPoint point, int& column, int& entry) const;
  // The top of entry j in a pop-up of that height (entry 0 lowest).
  int GetEntryTop(int entry) const;
  void ForgetStrip() { m_strip = nullptr; }

private:
  CInventoryWindow* m_strip;
};
