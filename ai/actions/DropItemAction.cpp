/*
 * Creates a part from a model and puts it into a layer at a given point. Execute works out the
 * point from the instigator's centre and facing, then hands over to Deploy, which a derived action
 * can call with a point of its own. Deploy adds the part, starts its sequence, activates it, tests
 * the surroundings if asked and last of all takes the consumed item.
 */
#include "ai/actions/DropItemAction.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorStack.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/EntityBase.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/ModelRenderEffect.h"

IMPLEMENT_PERSISTENT(CDropItemAction, 1.0f, CAction)

void CDropItemAction::DeclareProperties(CPropertyBuilder<CDropItemAction>& p)
{
  using C = CDropItemAction;
  p.AddDescriptor(
      new CIndexEnumProperty("Model to Create", CFieldAccess::Of(&C::m_model), 4, &GetModelTableList, 1, false));
  p.AddDescriptor(new CIndexEnumProperty("Inventory Definition to Consume", CFieldAccess::Of(&C::m_consume), 4,
                                         &GetInventoryDefinitionList, 1, false, "!None"));
  p.CharString("New Name", &C::m_newName);
  // The descriptor is given the model field as well, because a sequence index means something only
  // for one particular model.
  p.AddDescriptor(new CModelSequenceProperty("Deploy Sequence", CFieldAccess::Of(&C::m_deploySequence), 4,
                                             CFieldAccess::Of(&C::m_model), 1));
  p.Float("Offset In Front Of", &C::m_offset, 15.0f);
  p.Byte("Try to find a good spot", &C::m_tryToFindSpot, 1);
}

bool CDropItemAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  if (instigator == nullptr) {
    return false;
  }
  SFloatPair point;
  instigator->GetCenter(point);
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, instigator->GetFacing());
  // Facing 0 gives cosine 1 and sine 0, so the default offset of 15 moves the point 15 pixels
  // along x.
  point.x += m_offset * cosine;
  point.y += m_offset * sine;
  Deploy(layer, instigator, point, m_tryToFindSpot != 0);
  return true;
}

bool CDropItemAction::Deploy(CLayer* layer, CLayerPart* dropper, const SFloatPair& point, bool tryToFindSpot)
{
  // The dropper's own layer stands in when the caller gives none; with neither, nothing is made.
  if (layer == nullptr && dropper != nullptr) {
    layer = dropper->GetLayer();
  }
  if (layer == nullptr) {
    return false;
  }
  CLayerPart* part = CreateEntityFromModel(m_model, CEntityBase::GetStaticClassInfo(), dropper);
  if (part == nullptr) {
    return false;
  }
  // Name, place and home are set first, so that the layer receives the part already in position.
  part->SetName(m_newName.Get());
  part->MoveCenterBy(point.x, point.y);
  part->StoreHomePosition();
  // A refused part still belongs to this method, which must delete it.
  if (!layer->AddPart(part)) {
    delete part;
    return false;
  }
  PlayDeploySequence(part);
  if ((part->GetFlags() & LayerPartActive) != 0) {
    part->Activate();
  } else {
    part->SetFlags(LayerPartActive);
  }
  if (tryToFindSpot && dropper != nullptr) {
    // A part without a shape cannot be tested itself, so the dropper's shape is used in its place.
    CLayerPart* tester = part->GetShape() != nullptr ? part : dropper;
    SFloatPair centre;
    dropper->GetCenter(centre);
    bool found = false;
    {
      // The search starts close to the dropper, whose own body would otherwise count as an
      // obstacle. The exclusion ends with this block, before the part is moved.
      const CExcludedWhile dropperOut(dropper);
      found = FindGoodSpot(layer, tester, point, centre);
    }
    // When every try fails, the part goes back toward the dropper's centre. Its home is stored
    // again, because the one stored above was the drop point.
    if (!found) {
      part->MoveToward(centre);
      part->StoreHomePosition();
    }
  }
  // Comes last, so that the early returns above cost the dropper nothing; 0 means no item is
  // taken.
  if (m_consume != 0) {
    ConsumeInventoryItems(dropper, m_consume, 1);
  }
  return true;
}

void CDropItemAction::PlayDeploySequence(CLayerPart* part) const
{
  auto* animated = dynamic_cast<CEntityAnimated*>(part);
  CModel* model = animated != nullptr ? animated->GetModel() : nullptr;
  // The index is checked against the model the part really has; one out of range means no sequence
  // is played, and the drop goes on.
  if (model == nullptr || m_deploySequence < 0 ||
      static_cast<std::uint32_t>(m_deploySequence) >= model->GetSequenceCount()) {
    return;
  }
  CEntityBehavior* behavior = CreatePlaySequenceOnceBehavior(
      animated, model->GetSequenceName(static_cast<std::uint32_t>(m_deploySequence)), 1.0f, "Idle", 0.0f);
  // The stack takes the behaviour only when it accepts it; a refused one is deleted here.
  if (behavior != nullptr &&
      !animated->GetBehaviorStack().PushAccepted(animated, behavior, BlockingPriorityMustComplete)) {
    delete behavior;
  }
}

bool CDropItemAction::FindGoodSpot(CLayer* layer, CLayerPart* tester, const SFloatPair& point, const SFloatPair& centre)
{
  // Radius 0 makes the first try the drop point itself, whatever the angle. Later tries lie 2, 4
  // and so on up to 58 pixels out at the 30th, each at a fresh random angle, so a free spot nearby
  // can be missed.
  float radius = 0.0f;
  for (int i = 0; i < kSpotTries; ++i, radius += kSpotRadiusStep) {
    const float angle = GetSharedRandom().RandomFloat(0.0f, kFastTwoPi);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(&sine, &cosine, angle);
    const SFloatPair candidate{point.x + radius * cosine, point.y + radius * sine};
    if (IsSpotFree(layer, tester, candidate, centre)) {
      return true;
    }
  }
  return false;
}

bool CDropItemAction::IsSpotFree(CLayer* layer, CLayerPart* tester, const SFloatPair& candidate,
                                 const SFloatPair& centre)
{
  // Two tests must pass: nothing may overlap the tester at the candidate, and the way there from
  // the dropper's centre must be open. The second refuses a free spot behind a wall.
  if (layer->FindPartCollidingAt(tester, candidate, LayerPartActive | LayerPartCollideable,
                                 LayerPartTemporarilyExcluded) != nullptr) {
    return false;
  }
  const CPolygon2D* shape = tester->GetShape();
  if (shape == nullptr) {
    return true;
  }
  // The shape leaves the dropper's centre: placed from its own origin so that
  // its centre starts there.
  SFloatPair origin;
  SFloatPair testerCentre;
  tester->GetShapeOrigin(origin);
  tester->GetCenter(testerCentre);
  // With the origin at (10, 10), the tester's centre at (14, 14) and the dropper's centre at (100,
  // 50), the start is (96, 46): the offset from centre to origin is kept.
  const SFloatPair start{origin.x - testerCentre.x + centre.x, origin.y - testerCentre.y + centre.y};
  CSegment2D sweep(centre, candidate, 0, false);
  // Keeps the sweep from hitting the tester's own body where it stands now.
  const CExcludedWhile testerOut(tester);
  // The sweep answers true on a hit, hence the negation.
  return !layer->GetRecord().SweepShape(*shape, start, sweep, nullptr, nullptr, tester, 0, 0, nullptr);
}
