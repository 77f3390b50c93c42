/*
 * Passes a character's attack calls on to an embedded weapon behaviour, which needs the owner as
 * an animated entity. Begin sets the running speed and then starts the behaviour; Update and
 * DrawDebug drive it afterwards through the same cast.
 */
#include "ai/orvane/OrvaneStandGroundAttackAI.h"

#include "ai/combat/StandStillAttackAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(COrvaneStandGroundAttackAI, 5.0f, COrvaneAttackAI)

void COrvaneStandGroundAttackAI::DeclareProperties(CPropertyBuilder<COrvaneStandGroundAttackAI>& p)
{
  p.Embedded("Behavior", &COrvaneStandGroundAttackAI::m_behavior);
}

bool COrvaneStandGroundAttackAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // A null owner also fails the cast, so the behaviour is left unstarted and the caller gets
  // false.
  if (entity == nullptr) {
    return false;
  }
  CStandStillAttackAI::SetRunningSpeed(entity);
  m_behavior.Begin(entity);
  return true;
}

void COrvaneStandGroundAttackAI::Update(CLayerPart* owner, float step)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_behavior.Update(step, entity);
  }
}

void COrvaneStandGroundAttackAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_behavior.DrawDebug(entity, frame);
  }
}

bool COrvaneStandGroundAttackAI::IsIdle(CLayerPart*)
{
  return m_behavior.IsIdle();
}
