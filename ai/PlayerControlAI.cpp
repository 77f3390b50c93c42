/*
 * Keeps a plain pointer to the part under control; drawing the status and starting control do
 * nothing unless a derived class overrides them.
 */
#include "ai/PlayerControlAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CPlayerControlAI, 1.0f, CAIBase)

void CPlayerControlAI::DeclareProperties(CPropertyBuilder<CPlayerControlAI>&) {}

void CPlayerControlAI::DrawStatus(CFrameInterface*) {}

void CPlayerControlAI::SetControlledPart(CLayerPart* owner)
{
  m_controlled = owner;
}

void CPlayerControlAI::StartControl() {}
