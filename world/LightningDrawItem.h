#pragma once
// CLightningDrawItem: a run of segments of a lightning bolt, filed into the
// depth-sorted list. A bolt is cut into several items along its y length so
// that it sorts correctly against the entities it passes.

#include "kernel/DrawItem.h"

class CLightningLayerPart;

class CLightningDrawItem : public CDrawItem
{
public:
  // Every segment of the run: two purple flanking lines one pixel to either
  // side, then the white core.
  void Draw(CFrameInterface* target) override;
  // Only the bolt's first item draws, so the outline is drawn once per bolt.
  void DrawOutline(CFrameInterface* target, const CColor* color) override;
  void GetRect(CRect& rect) const override { rect = m_rect; }
  // The part's own test with kind 2.
  bool HitTest(int x, int y) override;

  // The segments first .. last (segment k runs from point k to point k + 1)
  // and the rectangle they cover.
  void SetSegments(CLightningLayerPart* part, int first, int last);
  int GetFirstSegment() const { return m_firstSegment; }
  int GetLastSegment() const { return m_lastSegment; }

private:
  void ComputeRect();

  CLightningLayerPart* m_part = nullptr;
  int m_firstSegment = 0;
  int m_lastSegment = -1;
  CRect m_rect;
};
