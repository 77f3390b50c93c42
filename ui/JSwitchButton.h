#pragma once
// CJSwitchButton: a check box, a square box beside the caption that a click
// toggles (with the switch sound); drawn without a frame.

#include "ui/JPushButton.h"

class CJSwitchButton : public CJPushButton
{
public:
  explicit CJSwitchButton(CJWindow* parent = nullptr, const char* caption = nullptr, CJPushButton* partner = nullptr);

  // The boxes and the mark are drawn at (x, y) with the box size as their side.
  virtual void DrawPressedBox(CFrameInterface* target, int x, int y);
  virtual void DrawHoverBox(CFrameInterface* target, int x, int y);
  virtual void DrawNormalBox(CFrameInterface* target, int x, int y);
  virtual void DrawCheckMark(CFrameInterface* target, int x, int y);
  virtual void DrawCaption(CFrameInterface* target, int x, int y);

  void Draw(CFrameInterface* target) override;
  // Sets the text and sizes the button to it.
  void SetText(const char* text) override;
  // Toggles the check, then notifies as a push button's click does.
  void Click() override;
  void PlayClickSound() override;
  int GetBoxSize() const { return m_boxSize; }

protected:
  void SetBoxSize(int size) { m_boxSize = size; }
  // Caption (or "XXX") + box size + 1 by the height.
  void SizeBesideBox(int height);

private:
  int m_boxSize = 0;
};
