#pragma once
// CJFadeTextButton: a text push button without face texture or bevel whose
// caption fades between full brightness (active, hovered or checked) and a
// dim level. Derived buttons draw a face picture under the caption.

#include "ui/JPushButton.h"

class CFrame;

class CJFadeTextButton : public CJPushButton
{
public:
  static constexpr float kBright = 1.0f;
  static constexpr float kDim = 0.4f;
  static constexpr float kDefaultFadeSpeed = 2.0f;

  // Not linked into the parent; takes the font when one is given and fits
  // itself to the caption.
  CJFadeTextButton(CJWindow* parent, const char* caption, CFont* font, CJPushButton* partner);

  virtual void SetFaceImage(CFrame* image) { m_faceImage = image; }
  // Under the caption; nothing here.
  virtual void DrawFace(CFrameInterface* /*target*/) {}

  void SetCaptionOffset(int x, int y)
  {
    m_offsetX = x;
    m_offsetY = y;
  }
  int GetCaptionOffsetX() const { return m_offsetX; }
  int GetCaptionOffsetY() const { return m_offsetY; }
  float GetBrightness() const { return m_brightness; }
  float GetTargetBrightness() const { return m_target; }
  void SetFadeSpeed(float speed) { m_speed = speed; }
  CFrame* GetFaceImage() const { return m_faceImage; }

  void Draw(CFrameInterface* target) override;
  void SetActive(bool active) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  void Update(float seconds) override;

protected:
  // The caption's top, unpressed: the margin, the offset and a pixel below
  // the button's top.
  virtual int GetCaptionTop() const { return GetTextMargin() + m_offsetY + 1; }

private:
  void DrawCaption(CFrameInterface* target, int sunken);

  CFrame* m_faceImage = nullptr;
  int m_offsetY = 0;
  int m_offsetX = 0;
  float m_brightness = kBright;
  float m_target = kDim;
  float m_speed = kDefaultFadeSpeed;
};
