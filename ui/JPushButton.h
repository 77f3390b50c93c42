#pragma once
// CJPushButton: the toolkit's clickable button, a caption on a bevelled face.
// The left button clicks it on release over it; Space, Enter (through
// Activate) and its accelerator click it at once. Buttons made with a
// partner form a radio group: a ring in which the checked member is the
// group's only tab stop and the arrow keys move the click along the ring.

#include "ui/JWindow.h"

class CJPushButton : public CJWindow
{
public:
  static constexpr int kJustifyLeft = 0;
  static constexpr int kJustifyCentre = 1;
  static constexpr int kJustifyRight = 2;

  // The button is not linked into the parent (its caller adds it). With a
  // partner it joins the partner's ring right after the partner.
  explicit CJPushButton(CJWindow* parent = nullptr, const char* caption = nullptr, CJPushButton* partner = nullptr);
  // Leaves its ring, so that no member keeps a pointer to it.
  ~CJPushButton() override;

  // Caption (or "XXX") plus the margins, by the font height plus the margins.
  virtual void FitToCaption();
  virtual void SetJustification(int justification) { m_justification = justification; }
  int GetJustification() const { return m_justification; }
  // Non-zero draws the button sunken; checking a radio member unchecks the others.
  virtual void SetChecked(int checked);
  virtual int GetChecked() const { return m_checked; }
  // Answers the clicked flag and clears it.
  virtual bool TakeClicked();
  // The click sound, then OnClick.
  virtual void Click();
  // Sets clicked, flashes a shown button and notifies the parent (code 0).
  virtual void OnClick();
  // The whole rectangle is live.
  virtual bool HitTest(SUiPoint point) const;
  virtual void PlayClickSound();
  // The pointer entered the enabled button.
  virtual void OnHoverEnter() {}

  // Not owned; null for none. The underline index is -1 for none.
  void SetTooltip(const char* text, int underline = -1)
  {
    m_tooltip = text;
    m_tooltipUnderline = underline;
  }
  bool IsPressed() const { return m_pressed; }
  bool IsHovered() const { return m_hover; }
  CJPushButton* GetNextGroupMember() const { return m_next; }
  // Joins the partner's group after it made (what the constructor's partner
  // does, for buttons a factory makes without one).
  void JoinGroup(CJPushButton* partner);

  void Draw(CFrameInterface* target) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  bool KeyDown(int code) override;
  bool Activate() override;
  void OnHover(SUiPoint point) override;

protected:
  // The sunken state of this draw; a pending flash is used up.
  bool TakeSunken();
  // A flash shows the click in the next frame of a button on screen.
  void Flash();
  void SetClicked() { m_clicked = true; }
  // The caption's width, or that of "XXX" without one.
  int CaptionWidth() const;
  int FontHeight() const;
  bool TakeFlash();
  bool HasFlash() const { return m_flash; }

private:
  void SizeToCaption();
  bool InGroup() const { return m_next != nullptr && m_next != this; }
  CJPushButton* PreviousGroupMember() const;

  bool m_pressed = false;
  bool m_hover = false;
  bool m_clicked = false;
  bool m_flash = false;
  int m_checked = 0;
  int m_justification = kJustifyCentre;
  CJPushButton* m_next = nullptr;
  const char* m_tooltip = nullptr;
  int m_tooltipUnderline = -1;
};
