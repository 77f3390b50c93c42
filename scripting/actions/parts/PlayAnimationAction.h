#pragma once
// CPlayAnimationAction: plays "Animation" once on every animated entity the
// target names (with a delay between them when set), then shows the
// sequence "When Done" asks for. A missing sequence pushes nothing and is no
// failure.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CNamedList;

class CPlayAnimationAction : public CAction
{
  DECLARE_PERSISTENT(CPlayAnimationAction)
public:
  enum EWhenDone : std::int32_t {
    WhenDoneStopOnLastFrame = 0,
    WhenDoneReturnToFirstFrame = 1,
    WhenDonePreviousSequence = 2,
    WhenDoneSetSequence = 3,
  };

  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  static CNamedList* GetWhenDoneList();

private:
  COwnedText m_animation;
  COwnedText m_targetName;
  std::int32_t m_whenDone = WhenDoneStopOnLastFrame;
  COwnedText m_endSequenceName;
  float m_delayBetweenTargets = 0.0f;
  std::uint8_t m_playInReverse = 0;
};
