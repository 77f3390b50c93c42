#pragma once
// CJBitmapButton: a button drawn entirely from up to four images, one per
// state (pressed, hover, disabled, default); a state without its image shows
// the default image, and a button without images draws as a push button.

#include "ui/JPushButton.h"

class CFrame;

class CJBitmapButton : public CJPushButton
{
public:
  enum EState { StatePressed, StateHover, StateDisabled, StateDefault, StateCount };

  explicit CJBitmapButton(CJWindow* parent = nullptr, const char* caption = nullptr, CJPushButton* partner = nullptr);

  // Stores the state; buttons that show it otherwise react to the change.
  virtual void SetState(int state) { m_state = state; }
  int GetState() const { return m_state; }
  // Grows (never shrinks) to the widest and tallest image; state default.
  virtual void FitToImages();
  // The image centred on the button, with the plain interface blitter.
  virtual void DrawImage(CFrameInterface* target, CFrame* image);

  // The images are not owned; each setter fits the button to the images.
  void SetPressedImage(CFrame* image) { SetImage(StatePressed, image); }
  void SetHoverImage(CFrame* image) { SetImage(StateHover, image); }
  void SetDisabledImage(CFrame* image) { SetImage(StateDisabled, image); }
  void SetDefaultImage(CFrame* image) { SetImage(StateDefault, image); }
  CFrame* GetDefaultImage() const { return m_images[StateDefault]; }
  // Null for a state without its own picture (or outside 0..3).
  CFrame* GetImage(int state) const { return state >= 0 && state < StateCount ? m_images[state] : nullptr; }

  void Draw(CFrameInterface* target) override;
  // The images show the focus themselves.
  void DrawFocusFrame(CFrameInterface* /*target*/, const CColor& /*color*/) override {}

protected:
  // The state this draw shows (a pending flash is used up).
  void UpdateState();

private:
  void SetImage(int state, CFrame* image);
  bool HasAnyImage() const;

  CFrame* m_images[StateCount] = {};
  int m_state = StateDefault;
};
