#pragma once
// CViewAreaDrawItem: the draw item of a view area, which fills the area's
// fan of triangles. It is never picked and has no outline.

#include "kernel/DrawItem.h"

class CEntityAnimatedViewArea;

class CViewAreaDrawItem : public CDrawItem
{
public:
  void SetArea(CEntityAnimatedViewArea* area, const CRect& bounds)
  {
    m_area = area;
    m_bounds = bounds;
  }

  void Draw(CFrameInterface* target) override;
  void DrawOutline(CFrameInterface*, const CColor*) override {}
  void GetRect(CRect& rect) const override { rect = m_bounds; }
  bool HitTest(int, int) override { return false; }

private:
  CEntityAnimatedViewArea* m_area = nullptr;
  CRect m_bounds;
};
