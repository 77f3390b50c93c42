/*
 * Turns offsets held relative to a character into a point in the world. The offsets come from the
 * properties or from SetOffsets; GetWorldPoint rotates the forward and lateral ones by the facing
 * of the drawn frame and adds the character's centre. The height takes no part in that point.
 */
#include "entities/actions/PositionedAction.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/RotationSequence.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CPositionedAction, 2.0f, CAction)

void CPositionedAction::DeclareProperties(CPropertyBuilder<CPositionedAction>& p)
{
  p.Float("Position/Forward Position", &CPositionedAction::m_forwardPosition, 0.0f)
      .Unit("Pixels")
      .AlternateName("Arm Length");
  p.Float("Position/Lateral Position", &CPositionedAction::m_lateralPosition, 0.0f)
      .Unit("Pixels")
      .AlternateName("Sholder Width");
  p.Float("Position/Height", &CPositionedAction::m_height, 0.0f).Unit("Pixels").AlternateName("Gun Height");
}

void CPositionedAction::SetOffsets(float forward, float lateral, float height)
{
  m_forwardPosition = forward;
  m_lateralPosition = lateral;
  m_height = height;
}

namespace
{
// The facing the drawn frame shows: an entity's current sequence turns in
// steps, and the point follows the frame rather than the exact facing. An
// entity without a current sequence keeps its plain facing.
float DrawnFacing(const CLayerPart* part)
{
  const float facing = part->GetFacing();
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const CRotationSequence* sequence = entity != nullptr ? entity->GetCurrentSequence() : nullptr;
  if (sequence == nullptr) {
    return facing;
  }
  // Going from angle to rotation and back rounds the facing to one the sequence can show.
  return sequence->GetAngleOfRotation(sequence->GetRotationForAngle(facing));
}
} // namespace

void CPositionedAction::GetWorldPoint(CLayerPart* character, SFloatPair& point, const char* usedName) const
{
  point = {m_forwardPosition, m_lateralPosition};
  // Without a character the caller gets the bare offsets as the point.
  if (character == nullptr) {
    return;
  }
  if (auto* user = dynamic_cast<CEntityCharacter*>(character)) {
    // Runs while point still holds the unturned offsets, so the record does not depend on the
    // facing.
    user->SetLastDischarge(point, usedName != nullptr ? usedName : "");
  }
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, DrawnFacing(character));
  SFloatPair center;
  character->GetCenter(center);
  // With 10 forward and 0 lateral, a sine of 1 and a cosine of 0 leave x at the centre and move y
  // by 10 times the vertical factor.
  point.x = m_forwardPosition * cosine - m_lateralPosition * sine + center.x;
  point.y = (m_forwardPosition * sine + m_lateralPosition * cosine) * CLayerPart::kInverseVerticalFactor + center.y;
}
