#pragma once
// CAddAttributeNoiseAction: a noise of the trigger part whose radius shrinks
// with one of a squad member's attributes (stealth by default): a member at
// the attribute's maximum makes half the noise. Only animated entities make
// such noises.

#include "ai/noise/AddNoiseAction.h"

#include <cstdint>

class CAddAttributeNoiseAction : public CAddNoiseAction
{
  DECLARE_PERSISTENT(CAddAttributeNoiseAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operations, in slot order ---
  // For a squad member with live data, its factor of the attribute with base
  // 0.5, inverted; 1.0 otherwise.
  virtual float GetNoiseFactor(CLayerPart* part);
  // The factor times "Radius".
  virtual float GetNoiseRadius(CLayerPart* part);

  std::int32_t GetAttribute() const { return m_attribute; }
  void SetAttribute(std::int32_t attribute) { m_attribute = attribute; }

private:
  std::int32_t m_attribute = -1;
};
