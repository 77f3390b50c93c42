#pragma once
// CJSlider: picks one of a number of positions with a thumb on a groove,
// moved by dragging, by the arrow, Home and End keys and by the wheel.
// A changed value notifies the parent (code 1).

#include "ui/JWindow.h"

class CJSlider : public CJWindow
{
public:
  static constexpr int kDragCursor = 8;
  static constexpr int kThumbCursor = 7;
  static constexpr int kSliderCursor = 2;

  // A step of 0 takes (count + 10) / 20, at least 1. A count of 0 counts as
  // one position. The slider is not linked into the parent (its caller adds it).
  CJSlider(CJWindow* parent, unsigned count, int step);

  // Stores the value; a change notifies the parent unless quiet.
  virtual void SetValue(int value, bool quiet);
  virtual int GetValue() const { return m_value; }
  unsigned GetCount() const { return m_count; }
  int GetStep() const { return m_step; }
  // The thumb's left edge: the value's share of the width the thumb leaves,
  // rounded to the nearest pixel.
  int GetThumbX() const;
  int GetThumbWidth() const;

  void Draw(CFrameInterface* target) override;
  // Around the thumb only.
  void DrawFocusFrame(CFrameInterface* target, const CColor& color) override;
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  bool KeyDown(int code) override;
  bool MouseWheel(int steps, SUiPoint point) override;
  CSequence* GetCursor(SUiPoint point) const override;

private:
  int FontHeight() const;
  // The width the thumb travels over; 0 or less leaves it at the left.
  int Travel() const;
  int LastValue() const { return static_cast<int>(m_count - 1); }

  int m_value = 0;
  unsigned m_count;
  int m_step;
};
