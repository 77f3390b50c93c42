#pragma once
// CPassThroughTriggerAI: its owner lets every moving part through, and each
// contact of an accepted part runs "Action".

#include "core/ObjectProperties.h"
#include "scripting/triggers/TriggerAI.h"

class CAction;

class CPassThroughTriggerAI : public CTriggerAI
{
  DECLARE_PERSISTENT(CPassThroughTriggerAI)
public:
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  bool LetPassThrough(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;

  void SetAction(CAction* action);

private:
  TObjectPtr<CAction> m_action;
};
