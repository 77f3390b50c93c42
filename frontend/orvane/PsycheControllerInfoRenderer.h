#pragma once
// The info bars of the psyche items. CPsycheControllerInfoRenderer: the
// controller's charge as a pulsing meter (a full charge shows the first
// frame) and in percent, and an activate button, shown while the item is
// on, whose click switches the item off. CPsycheDisplacementInfoRenderer
// adds a center button, shown while the item is on, whose click moves the
// player's view to the controlled character, and the item's description,
// typed out while the center button is hidden.

#include "core/RefString.h"
#include "graphics/WrappedText.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "ui/SlowText.h"

#include <cstdint>

class CJMenuButton;

class CPsycheControllerInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CPsycheControllerInfoRenderer)
public:
  static constexpr const char* kButtonGroup = "Info Bar/Psyche Displacement";
  static constexpr const char* kButtonCaption = "Psyche";

  CPsycheControllerInfoRenderer();
  ~CPsycheControllerInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  CJMenuButton* GetActivateButton() const { return m_activateButton; }
  float GetPulse() const { return m_pulse; }

protected:
  // Shows the button exactly while the info item is a charge item that is on
  // (left as it is for another item).
  static void FollowItem(CJMenuButton* button);

  CInfoBarWindow* m_bar = nullptr;

private:
  std::int32_t m_meterSequence = 0;
  SIntPair m_indicatorPosition{0, 0};
  SIntPair m_percentPos{0, 0};
  SIntPair m_activateButtonPos{0, 0};
  CRefString m_activateButtonText;
  SIntPair m_activateButtonTextPos{0, 0};
  std::int32_t m_activateButtonFont = 0;

  CJMenuButton* m_activateButton = nullptr;
  float m_pulse = 0.0f;
  float m_pulseDirection = 1.0f;
};

class CPsycheDisplacementInfoRenderer : public CPsycheControllerInfoRenderer
{
  DECLARE_PERSISTENT(CPsycheDisplacementInfoRenderer)
public:
  CPsycheDisplacementInfoRenderer();
  ~CPsycheDisplacementInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  CJMenuButton* GetCenterButton() const { return m_centerButton; }

private:
  SIntPair m_centerButtonPos{0, 0};
  CRefString m_centerButtonText;
  SIntPair m_centerButtonTextPos{0, 0};
  std::int32_t m_centerButtonFont = 0;
  CRefString m_text;
  SIntPair m_textPos{0, 0};
  std::int32_t m_textWidth = 50;

  CJMenuButton* m_centerButton = nullptr;
  const COrvaneInventoryItemDefinition* m_attached = nullptr;
  CSlowText m_description;
  CWrappedText m_wrapped;
  CRefString m_visible;
};
