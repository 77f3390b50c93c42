/*
 * Turns a part that has just been placed to the configured facing and then runs the spawn action.
 * The layer game reaches this code through a hook that is filled in during static initialisation
 * and looks up the AI on the spawn point. The facing and the action are independent: either can be
 * used without the other.
 */
#include "scripting/triggers/SpawnPointAI.h"

#include "ai/control/PlayerControlAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "world/LayerGameHooks.h"

IMPLEMENT_PERSISTENT(CSpawnPointAI, 1.0f, CLayerPartAI)

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// The map is seen at an angle: vertical extents shrink by this much.
constexpr float kViewScale = 0.71276593f;

// The layer game places a part at a spawn point through this.
void SpawnAt(CLayerPart* spawnPoint, CLayerPart* part)
{
  // A part without this AI is passed over silently, and the action's result is dropped. The spawn
  // point itself must not be null.
  if (auto* ai = dynamic_cast<CSpawnPointAI*>(spawnPoint->FindAI(CSpawnPointAI::GetStaticClassInfo(), false))) {
    ai->Spawn(spawnPoint, part);
  }
}
// The constant exists for its initialiser: the comma expression stores the function in the hook
// table and then yields true.
const bool kSpawnAtSet = (GetLayerGameHooks().spawnAt = &SpawnAt, true);
} // namespace

void CSpawnPointAI::DeclareProperties(CPropertyBuilder<CSpawnPointAI>& p)
{
  p.Object("Spawn Action", &CSpawnPointAI::m_spawnAction, CAction::GetStaticClassInfo());
  p.Byte("Set Facing Angle", &CSpawnPointAI::m_setFacingAngle, 0);
  p.Float("Facing Angle", &CSpawnPointAI::m_facingAngle, 180.0f, 1, 0.0f, 360.0f, 5.0f).Unit("Deg");
}

void CSpawnPointAI::SetSpawnAction(CAction* action)
{
  m_spawnAction.Reset(action);
}

float CSpawnPointAI::GetFacingRadians() const
{
  return m_facingAngle * kDegreesToRadians;
}

bool CSpawnPointAI::Spawn(CLayerPart* spawnPart, CLayerPart* placedPart)
{
  auto* animated = dynamic_cast<CEntityAnimated*>(placedPart);
  // The facing is applied before the action runs, so the action finds the character already
  // turned. Placed parts that are not animated entities keep their facing but still set off the
  // action.
  if (m_setFacingAngle != 0 && animated != nullptr) {
    const float angle = GetFacingRadians();
    animated->SetFacingAngle(angle);
    CGameContext* game = FindGameContext(spawnPart != nullptr ? spawnPart->GetLayer() : nullptr, placedPart);
    if (game != nullptr && game->GetFirstPlayerCharacter() == placedPart) {
      if (auto* control =
              dynamic_cast<CPlayerControlAI*>(placedPart->FindAI(CPlayerControlAI::GetStaticClassInfo(), false))) {
        // The target point is a direction of length one, not a map position: 180 degrees gives
        // roughly (-1, 0).
        control->SetTargetPoint(SFloatPair{FastCos(angle), FastSin(angle)});
      }
    }
  }
  // False here says only that no action ran; the facing may already have been changed.
  if (m_spawnAction.Get() == nullptr) {
    return false;
  }
  CLayer* layer = spawnPart != nullptr ? spawnPart->GetLayer() : nullptr;
  return CAction::Run(m_spawnAction.Get(), layer, spawnPart, this, placedPart, this, &m_spawnAction);
}

void CSpawnPointAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (m_setFacingAngle == 0 || owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  // The arrow uses the same radians as Spawn, flattened by the view scale to match the slanted
  // map.
  DrawArrow(frame, centre, GetFacingRadians(), kViewScale, 200, 205, 25);
}
