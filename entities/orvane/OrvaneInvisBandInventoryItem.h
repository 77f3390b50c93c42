#pragma once
// COrvaneInvisBandInventoryItem: the invisibility band, a charged item that
// fades its holder to a quarter of its opacity while on (too faint for
// viewers to see) and back while off, at one full step a second. It lives
// beside the entities it fades.

#include "items/orvane/OrvaneChargeInventoryItem.h"

class COrvaneInvisBandInventoryItem : public COrvaneChargeInventoryItem
{
  DECLARE_PERSISTENT(COrvaneInvisBandInventoryItem)
public:
  static constexpr float kActiveOpacity = 0.25f;
  static constexpr float kFadePerSecond = 1.0f;

  // The opacity fade, then the charge.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;

  float GetTargetOpacity() const { return m_targetOpacity; }
  float GetCurOpacity() const { return m_curOpacity; }

private:
  // Moves the band's factor toward the target and scales the holder's
  // opacity by new / old factor.
  void FadeHolder(CLayerPart* holder, float step);

  float m_targetOpacity = 1.0f;
  float m_curOpacity = 1.0f;
};
