#include "ai/faction/VraskStatePaused.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPartAI.h"

IMPLEMENT_PERSISTENT(CVraskStatePaused, 1.0f, CVraskState)

void CVraskStatePaused::DeclareProperties(CPropertyBuilder<CVraskStatePaused>& p)
{
  using C = CVraskStatePaused;
  p.Embedded("Idle Behavior", &C::m_idle, 0);
  p.Byte("Idle Started", &C::m_idleStarted, 0, 0);
}

// A pause interrupts whatever the owner does, so none of the usual start
// work (action, sub-AI, walking speed) runs; a body lying dead keeps still.
void CVraskStatePaused::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  const char* sequence = entity->GetCurrentSequenceName();
  if (sequence != nullptr && (EqualsNoCase(sequence, "Dead") || EqualsNoCase(sequence, "Death"))) {
    m_idleStarted = 0;
    return;
  }
  m_idle.Begin(entity);
  m_idleStarted = 1;
}

void CVraskStatePaused::Update(CLayerPart* owner, float step)
{
  CVraskState::Update(owner, step);
  if (m_idleStarted == 0) {
    return;
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_idle.Update(step, entity);
  }
}
