#pragma once
// CChargedItemInfoRenderer: the info bar of a charge item: its charge as an
// indicator that fills from the bottom (or as a frame picked by the charge),
// the charge in percent, and an on/off button whose click asks the host to
// switch the selection's charge items; the button shows the host's answer
// as soon as the info item changes.

#include "core/RefString.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include <cstdint>

class CHudStateButton;

class CChargedItemInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CChargedItemInfoRenderer)
public:
  CChargedItemInfoRenderer();
  ~CChargedItemInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  CHudStateButton* GetButton() const { return m_button; }
  // Each rebuilds the button's two images while it exists.
  void SetButtonOnFrame(int entry);
  void SetButtonOffFrame(int entry);

private:
  void BuildButtonImages();
  void FollowItem();
  void DrawClipped(CFrameInterface* target, int x, int y, float charge);
  void DrawPicked(CFrameInterface* target, int x, int y, float charge);

  std::int32_t m_foregroundSequence = 0;
  std::int32_t m_backgroundSequence = 0;
  std::uint8_t m_clipForeground = 1;
  std::uint8_t m_showActivateButton = 1;
  std::int32_t m_buttonOnFrame = 0;
  std::int32_t m_buttonOffFrame = 0;
  SIntPair m_indicatorPosition{0, 0};
  SIntPair m_buttonPos{0, 0};
  SIntPair m_buttonTextPos{0, 0};
  CRefString m_buttonOnText;
  CRefString m_buttonOffText;
  std::int32_t m_buttonFont = 0;
  SIntPair m_percentPos{0, 0};

  CHudStateButton* m_button = nullptr;
  CInfoBarWindow* m_bar = nullptr;
  float m_foregroundPosition = 0.0f;
  float m_backgroundPosition = 0.0f;
};
