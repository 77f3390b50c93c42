#pragma once
// CDoRandomBanter: by chance, plays the next banter screenplay of the rules
// whose actors are on the team, as the game's active process.

#include "scripting/orvane/OrvaneAction.h"

class CDoRandomBanter : public COrvaneAction
{
  DECLARE_PERSISTENT(CDoRandomBanter)
public:
  CDoRandomBanter() { ResetProperties(); }
  // True when the draw came below the chance, whether or not a screenplay
  // was left to play.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  float m_percentChance = 100.0f;
};
