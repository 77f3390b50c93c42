#pragma once
// CJScrollBar: scrolls a value between a minimum and a maximum with two
// arrows, a track and a thumb, and can drive a window's scroll position.
// Arrow and page presses repeat through the root window while held.

#include "ui/JWindow.h"

class CJScrollBar : public CJWindow
{
public:
  enum EPart { PartNone, PartThumb, PartDecrement, PartIncrement, PartPageDecrement, PartPageIncrement };
  static constexpr int kVertical = 1;
  static constexpr int kHorizontal = 0;
  static constexpr float kWheelLines = 12.0f;

  // The bar is not linked into the parent (its caller adds it).
  CJScrollBar(CJWindow* parent, int orientation);

  virtual void DrawTrack(CFrameInterface* target);
  virtual void DrawDecrementArrow(CFrameInterface* target);
  virtual void DrawIncrementArrow(CFrameInterface* target);
  virtual void DrawThumb(CFrameInterface* target);
  // The arrows at both ends, the track between them; then PlaceThumb.
  virtual void LayoutParts();
  // The thumb's length and place from the range and the value.
  virtual void PlaceThumb();

  // Stores the range, clamps the value and places the thumb.
  void SetRange(float minimum, float maximum);
  // A changed value is clamped and placed; unless quiet the parent is
  // notified (code 1) and the window to scroll follows.
  void SetValue(float value, bool quiet);
  float GetValue() const { return m_value; }
  float GetMinimum() const { return m_minimum; }
  float GetMaximum() const { return m_maximum; }
  void SetLineStep(float step) { m_lineStep = step; }
  void SetPageStep(float step) { m_pageStep = step; }
  float GetLineStep() const { return m_lineStep; }
  float GetPageStep() const { return m_pageStep; }
  float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
  int GetPressedPart() const { return m_pressedPart; }
  int GetOrientation() const { return m_orientation; }
  bool IsVertical() const { return m_orientation == kVertical; }
  // The window whose scroll position follows the value (null for none).
  void SetScrolledWindow(CJWindow* window) { m_scrolled = window; }
  // Takes the range, the value and the steps from the window's content and view.
  void SyncToWindow(CJWindow* window);
  // The part under a point of the bar's own coordinates.
  int PartAt(SUiPoint point) const;
  const CRect& GetTrackRect() const { return m_track; }
  const CRect& GetThumbRect() const { return m_thumb; }
  const CRect& GetDecrementRect() const { return m_decrement; }
  const CRect& GetIncrementRect() const { return m_increment; }

  void Draw(CFrameInterface* target) override;
  // Other buttons than the left are swallowed.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseRepeat(int button, SUiPoint point) override;
  bool MouseWheel(int steps, SUiPoint point) override;
  CSequence* GetCursor(SUiPoint point) const override;
  // A bar scrolling its own parent re-reads the parent's range.
  void SetRect(const CRect& rect) override;

protected:
  // Draws a part's face from the window texture, lined up with the parent's
  // pattern unless the bar scrolls its own parent.
  void TileFace(CFrameInterface* target, const CRect& rect);
  // The rect in drawing coordinates.
  CRect Drawn(const CRect& rect) const;
  void SetPartRects(const CRect& decrement, const CRect& increment);

private:
  void Press(SUiPoint point);
  void Drag(SUiPoint movement, CSequence*& cursor);
  // Clamp, place, notify and scroll the window: what every user move does.
  void MovedTo(float value);
  float Clamped(float value) const;
  void ScrollWindow();
  void DrawArrow(CFrameInterface* target, const CRect& rect, bool pressed, char glyph);
  int Along(SUiPoint point) const { return IsVertical() ? point.y : point.x; }

  CRect m_track;
  CRect m_decrement;
  CRect m_increment;
  CRect m_thumb;
  int m_orientation;
  float m_minimum = 0.0f;
  float m_maximum = 1000.0f;
  float m_value = 0.0f;
  float m_lineStep = 1.0f;
  float m_pageStep = 10.0f;
  float m_pixelsPerUnit = 0.0f;
  int m_pressedPart = PartNone;
  CJWindow* m_scrolled = nullptr;
};
