#pragma once
// CGrenadeInfoRenderer: the info bar of a grenade with two settings: a
// STUN / KILL button whose click asks the host to set the selection's
// weapons to the new setting. Other items show the base bar only.

#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include <cstdint>

class CHudStateButton;

class CGrenadeInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CGrenadeInfoRenderer)
public:
  CGrenadeInfoRenderer();
  ~CGrenadeInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;

  CHudStateButton* GetButton() const { return m_button; }

private:
  SIntPair m_buttonPos{0, 0};
  SIntPair m_rangePos{0, 0};
  SIntPair m_damagePos{0, 0};
  std::int32_t m_font = 0;
  SIntPair m_textPos{0, 0};

  CHudStateButton* m_button = nullptr;
  CInfoBarWindow* m_bar = nullptr;
};
