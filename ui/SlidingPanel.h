#pragma once
// CSlidingPanel: an image window that slides up out of an anchor line and
// back down over a fixed time. Open, it stands with its bottom on the line;
// closed, it hangs below the line with only its lip above. The anchor is the
// layout window's position reference.

#include "ui/JImageWindow.h"

class CSlidingPanel : public CJImageWindow
{
public:
  enum EState { StateClosed, StateOpening, StateOpen, StateClosing };
  static constexpr float kDefaultSlideDuration = 0.5f;

  // Closed, at time 0, without lip.
  CSlidingPanel(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName);

  // From closed or closing: opening; otherwise nothing.
  virtual void Open();
  // From opening or open: closing; otherwise nothing. (The window's own
  // Close destroys it, hence the longer name.)
  virtual void ClosePanel();
  // Close when opening or open, else Open.
  virtual void Toggle();
  // Hooks for panels that react to a slide's ends; nothing here.
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  virtual void SetState(int state) { m_state = state; }

  int GetState() const { return m_state; }
  float GetSlideTime() const { return m_time; }
  void SetSlideDuration(float seconds) { m_duration = seconds; }
  float GetSlideDuration() const { return m_duration; }
  void SetLip(int pixels) { m_lip = pixels; }
  int GetLip() const { return m_lip; }
  // Moves to the place of the fraction (0 closed, 1 open) under the anchor.
  void PlaceAt(float fraction);

  // The slide, then the window's own update.
  void Update(float seconds) override;
  // The layout window's refresh, then the place of the current fraction.
  void RefreshLayout() override;

private:
  float Fraction() const;

  int m_state = StateClosed;
  float m_time = 0.0f;
  float m_duration = kDefaultSlideDuration;
  int m_lip = 0;
};
