#include "ai/control/PlayerControlAI.h"

#include "core/PropertyBuilder.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CPlayerControlAI, 5.0f, CLayerPartAI)

void CPlayerControlAI::DeclareProperties(CPropertyBuilder<CPlayerControlAI>& p)
{
  p.Unsigned("Player Num", &CPlayerControlAI::m_playerNum, 0).Setter(&CPlayerControlAI::SetPlayerNum);
}

void CPlayerControlAI::SetPlayerNum(std::uint32_t player)
{
  m_playerNum = player;
  CLayerGame* game = GetLayerGame();
  m_controlMapper = game != nullptr ? game->GetControlMapper(static_cast<int>(player)) : nullptr;
}

void CPlayerControlAI::DrawStatus(CFrameInterface*) {}

void CPlayerControlAI::SetControlledPart(CLayerPart* owner)
{
  m_controlled = owner;
}

void CPlayerControlAI::StartControl() {}
