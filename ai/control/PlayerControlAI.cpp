#include "ai/control/PlayerControlAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CPlayerControlAI, 5.0f, CLayerPartAI)

void CPlayerControlAI::DeclareProperties(CPropertyBuilder<CPlayerControlAI>& p)
{
  p.Unsigned("Player Num", &CPlayerControlAI::m_playerNum, 0);
}

CControlMapper* CPlayerControlAI::GetControlMapper() const
{
  CGameContext* game = m_controlled != nullptr ? m_controlled->GetGameContext() : nullptr;
  return game != nullptr ? game->GetControlMapper(static_cast<int>(m_playerNum)) : nullptr;
}

void CPlayerControlAI::DrawStatus(CFrameInterface*) {}

void CPlayerControlAI::SetControlledPart(CLayerPart* owner)
{
  m_controlled = owner;
}

void CPlayerControlAI::StartControl() {}
