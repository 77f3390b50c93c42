/*
 * Ties a part to one player's control mapper and installs the hook through which the layer game
 * starts that control.
 */
#include "ai/control/PlayerControlAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "world/LayerGameHooks.h"

namespace
{
// The layer game's debug players start the control AI they carry through this.
void StartPlayerControl(CLayerPart* character)
{
  if (auto* control =
          dynamic_cast<CPlayerControlAI*>(character->FindAI(CPlayerControlAI::GetStaticClassInfo(), false))) {
    // The part is recorded before the start, because GetControlMapper reaches the game through it.
    control->SetControlledPart(character);
    control->StartControl();
  }
}
// The comma expression installs the hook during static initialisation; the bool only gives the
// assignment a place to run.
const bool kStartPlayerControlSet = (GetLayerGameHooks().startPlayerControl = &StartPlayerControl, true);
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CPlayerControlAI, 5.0f, CLayerPartAI)

void CPlayerControlAI::DeclareProperties(CPropertyBuilder<CPlayerControlAI>& p)
{
  p.Unsigned("Player Num", &CPlayerControlAI::m_playerNum, 0);
}

CControlMapper* CPlayerControlAI::GetControlMapper() const
{
  // Before a part is set there is no game, so callers must expect null.
  CGameContext* game = m_controlled != nullptr ? m_controlled->GetGameContext() : nullptr;
  return game != nullptr ? game->GetControlMapper(static_cast<int>(m_playerNum)) : nullptr;
}

void CPlayerControlAI::DrawStatus(CFrameInterface*) {}

void CPlayerControlAI::SetControlledPart(CLayerPart* owner)
{
  m_controlled = owner;
}

void CPlayerControlAI::StartControl() {}
