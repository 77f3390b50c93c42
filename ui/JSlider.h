#pragma once
// CJSlider: an integer value from 0 to its range, moved in steps; moving it
// notifies the parent (value changed).

#include "ui/JWindow.h"

class CJSlider : public CJWindow
{
public:
  static constexpr int kDefaultWidth = 100;
  static constexpr int kHeight = 12;

  // A step of 0 takes (range + 10) / 20. The slider is not linked into the
  // parent (its caller adds it).
  CJSlider(CJWindow* parent, int range, int step);

  // Limited to 0..range; no notification.
  void SetValue(int value);
  int GetValue() const { return m_value; }
  int GetRange() const { return m_range; }
  int GetStep() const { return m_step; }
  // What the player's drag does: the value moves and the parent hears of it.
  // Nothing while disabled.
  void Slide(int value);
  // One step up or down, as the arrow keys do.
  void StepBy(int steps);

  void Draw(CFrameInterface* target) override;

private:
  int m_range;
  int m_step;
  int m_value = 0;
};
