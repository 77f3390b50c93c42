#pragma once
// CDoNothingAI: fills an AI slot that must hold something and do nothing; it
// does not even say what it is when asked by message.

#include "kernel/LayerPartAI.h"

class CDoNothingAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CDoNothingAI)
public:
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
};
