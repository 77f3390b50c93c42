/*
 * Runs the shared sequence that brings a new part into a map. Execute either sends each named
 * target through ApplyToTarget, which reads its position and height, or goes straight to CreateAt
 * without a position. CreateAt gets the part from the derived class's CreatePart, places it, adds
 * the optional warp effect, files it and starts it. Until the layer accepts the part, it belongs
 * to CreateAt.
 */
#include "scripting/actions/parts/CreateLayerPartAction.h"

#include "ai/flow/TemporaryTaskAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "kernel/Layer.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CCreateLayerPartAction, 1.0f, CAction)

void CCreateLayerPartAction::DeclareProperties(CPropertyBuilder<CCreateLayerPartAction>& p)
{
  TargetNameProperty(p, "New Location", &CCreateLayerPartAction::m_newLocation, "$Trigger");
  p.Byte("Copy Height", &CCreateLayerPartAction::m_copyHeight, 0);
  p.Float("Random Location Delta", &CCreateLayerPartAction::m_randomLocationDelta, 0.0f).Unit("Pixels");
  p.Object("Warp Behavior", &CCreateLayerPartAction::m_warpBehavior, CRenderEffectBehavior::GetStaticClassInfo());
}

void CCreateLayerPartAction::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // The old key is swallowed here; other unknown keys go on to the base class.
  if (CompareNoCase(key, "Warp In") == 0) {
    return;
  }
  CAction::ReadUnknownKey(key, value, file);
}

bool CCreateLayerPartAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  const char* location = m_newLocation.Get();
  // Without a location text there is no target to read from, so CreateAt gets a null position and
  // the part stays where CreatePart left it.
  if (location != nullptr && location[0] != '\0') {
    return ApplyToTargets(this, layer, location, triggerPart, triggerAI, instigator, 0.0f, nullptr);
  }
  return CreateAt(layer, triggerPart, triggerAI, instigator, nullptr, 0.0f);
}

bool CCreateLayerPartAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                           CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // Targets that are not entities count as height 0.
  const float height = dynamic_cast<CEntityBase*>(target) != nullptr ? target->GetHeight() : 0.0f;
  SFloatPair position;
  target->GetPosition(position);
  return CreateAt(target->GetLayer(), triggerPart, triggerAI, instigator, &position, height);
}

bool CCreateLayerPartAction::CreateAt(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator, const SFloatPair* position, float height)
{
  CLayerPart* part = CreatePart(layer, triggerPart, triggerAI, instigator);
  if (part == nullptr) {
    return false;
  }
  SFloatPair place;
  // The part's own position is the starting point, so the random shift also works when no position
  // was given.
  part->GetPosition(place);
  bool moved = false;
  if (position != nullptr) {
    place = *position;
    moved = true;
  }
  if (m_randomLocationDelta > 0.0f) {
    // A spot at a random distance and bearing, the bearing seen at the map's
    // angle (vertical distances shortened).
    CRandom& random = GetSharedRandom();
    const float distance = random.RandomFloat(0.0f, m_randomLocationDelta);
    const float angle = random.RandomFloat(0.0f, 6.2831855f);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(&sine, &cosine, -angle);
    FastSinCos(&sine, &cosine, angle);
    // With a distance of 50 and a quarter turn, x hardly changes and y moves by 50 times the
    // vertical factor.
    place.x += distance * cosine;
    place.y += distance * sine * CLayerPart::kInverseVerticalFactor;
    moved = true;
  }
  // SetPosition is skipped when neither a position nor a random shift applies.
  if (moved) {
    part->SetPosition(place.x, place.y);
  }
  // The height is meaningful only together with a target's position; without one the caller passes
  // just a placeholder 0.
  if (position != nullptr && m_copyHeight != 0) {
    if (auto* entity = dynamic_cast<CEntityBase*>(part)) {
      entity->SetRenderingHeightFloat(height);
    }
  }
  part->OnPlaced();
  if (m_warpBehavior.Get() != nullptr) {
    if (auto* animated = dynamic_cast<CEntityAnimated*>(part)) {
      auto* activity = new CBehaviorActivity();
      activity->ResetProperties();
      // The queue gets a clone, so the action keeps its own behaviour for the next part it
      // creates.
      activity->GetQueue().Add(static_cast<CEntityBehavior*>(m_warpBehavior->Clone()));
      animated->SetPlayRatio(0.0f);
      // It puts itself first among the part's AIs, which the part owns.
      new CTemporaryTaskAI(animated, activity);
    }
  }
  // A layer that refuses the part has not taken ownership, so the part is deleted here.
  if (layer == nullptr || !layer->AddPart(part)) {
    delete part;
    return false;
  }
  // A part may arrive already active, as a clone can. It is then started by calling Activate
  // directly; otherwise the active flag is set.
  if ((part->GetFlags() & LayerPartActive) != 0) {
    part->Activate();
  } else {
    part->SetFlags(LayerPartActive);
  }
  return true;
}
