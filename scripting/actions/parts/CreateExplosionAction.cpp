/*
 * Turns each part found under a name into a spot for a short-lived effect. Execute only starts the
 * target search; ApplyToTarget works out position and height from the target and asks the target's
 * game context for the entity. Nothing created here is kept by the action, so there is nothing to
 * release later.
 */
#include "scripting/actions/parts/CreateExplosionAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CCreateExplosionAction, 3.0f, CAction)

void CCreateExplosionAction::DeclareProperties(CPropertyBuilder<CCreateExplosionAction>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Explosion Model", CFieldAccess::Of(&CCreateExplosionAction::m_explosionModel),
                                         4, &GetModelTableList, 1, false));
  TargetNameProperty(p, "Location Entity", &CCreateExplosionAction::m_locationEntity, "");
  p.Float("X Offset", &CCreateExplosionAction::m_xOffset, 0.0f).Unit("Pixels");
  p.Float("Y Offset", &CCreateExplosionAction::m_yOffset, 0.0f).Unit("Pixels");
  p.Int("Height Offset", &CCreateExplosionAction::m_heightOffset, 0).Unit("Pixels");
  p.Byte("Play Default Sound", &CCreateExplosionAction::m_playDefaultSound, 1);
}

bool CCreateExplosionAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_locationEntity.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCreateExplosionAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // Model 0 counts as no model chosen, so the action fails instead of asking for an entity.
  if (target == nullptr || m_explosionModel == 0) {
    return false;
  }
  SFloatPair position;
  target->GetPosition(position);
  const auto* entity = dynamic_cast<const CEntityBase*>(target);
  // Only entities have a height; for other parts the ground value 0 is used. An entity at height
  // 40 with an offset of -10 gets its explosion at 30, a plain part at -10.
  const int height = entity != nullptr ? entity->GetHeightInt() : 0;
  // The effect goes into the target's own layer, not the layer given to Execute.
  if (CGameContext* game = target->GetGameContext()) {
    game->CreateTemporaryEntity(target->GetLayer(), m_explosionModel, position.x + m_xOffset, position.y + m_yOffset,
                                height + m_heightOffset, m_playDefaultSound != 0, 0.0f, nullptr);
  }
  return true;
}
