/*
 * Gives entities their plain defaults and builds new ones from a model. The base has no render
 * effects, motion or drawing of its own, so its lookups answer null and its drawing only counts
 * calls. CreateEntityFromModel obtains an object, makes sure it is an entity, and then sets model,
 * facing, sequence and creator in that order.
 */
#include "entities/EntityBase.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CEntityBase, 11.0f, CLayerPart)

void CEntityBase::DeclareProperties(CPropertyBuilder<CEntityBase>&) {}

CRenderEffect* CEntityBase::FindFirstRenderEffect(const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindLastRenderEffect(const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindNextRenderEffect(const CRenderEffect*, const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindPrevRenderEffect(const CRenderEffect*, const CClassInfo*) const
{
  return nullptr;
}

bool CEntityBase::DrawModelSequence(CSortedPartList*, CSortedPartList*, const CRect&, CModel*, int, CEntityBase*, int,
                                    float, const SPosition&, int, int, std::uint32_t, std::uint32_t, float,
                                    std::uint32_t, CBlitter*)
{
  ++DrawCallCount();
  return false;
}

// Returns the one shared counter by reference, so a caller can reset it as well as read it.
int& CEntityBase::DrawCallCount()
{
  static int count = 0;
  return count;
}

IMPLEMENT_PERSISTENT(CEntityAnimated, 1.0f, CEntityBase)

void CEntityAnimated::DeclareProperties(CPropertyBuilder<CEntityAnimated>&) {}

void CEntityAnimated::SetFacingAngle(float radians)
{
  constexpr float kTwoPi = 6.2831855f;
  // The remainder keeps the sign of its input, so -1.0 stays -1.0 here and becomes about 5.283
  // below.
  float angle = std::fmod(radians, kTwoPi);
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  // A tiny negative angle such as -1e-9 rounds to exactly two pi when the turn is added; it is
  // stored as 0 to keep the upper end excluded.
  m_facingAngle = angle >= kTwoPi ? 0.0f : angle;
}

IMPLEMENT_PERSISTENT(CFidgetSettings, 1.0f, CPersistentObject)

void CFidgetSettings::DeclareProperties(CPropertyBuilder<CFidgetSettings>&) {}

CLayerPart* CreateEntityFromModel(int modelIndex, const CClassInfo* classInfo, CLayerPart* creator)
{
  CModelTable& table = GetModelTable();
  // An index outside the table falls back to entry 0, and the entity is then given index 0 as
  // well.
  if (modelIndex < 0 || modelIndex >= table.GetEntryCount()) {
    modelIndex = 0;
  }
  CModel* model = table.GetModel(modelIndex);
  CPersistentObject* object = nullptr;
  // The model's default entity takes precedence over the class, which serves only when there is no
  // model or no default entity.
  if (model != nullptr && model->GetDefaultEntity() != nullptr) {
    object = model->GetDefaultEntity()->Clone();
  } else if (classInfo != nullptr) {
    object = classInfo->Create();
    if (object != nullptr) {
      object->ResetProperties();
    }
  }
  auto* entity = dynamic_cast<CEntityBase*>(object);
  // Covers both no object at all and an object of another class; deleting null does nothing.
  if (entity == nullptr) {
    delete object;
    return nullptr;
  }
  // Read before SetModel, which is virtual, and put back afterwards through SetFacingAngle, which
  // also wraps it.
  const float facing = entity->GetFacing();
  entity->SetModel(modelIndex);
  if (auto* animated = dynamic_cast<CEntityAnimated*>(entity)) {
    animated->SetFacingAngle(facing);
  }
  entity->SetSequenceIndex(model != nullptr ? model->FindSequence(model->GetDefaultSequenceName()) : -1);
  // Without a model, or when the default sequence is not found, the entity starts with sequence 0.
  if (entity->GetCurrentSequenceIndex() == -1) {
    entity->SetSequenceIndex(0);
  }
  entity->SetCreatedBy(creator);
  return entity;
}

bool CEntityBase::GetMotion(CSegment2D& motion)
{
  motion = CSegment2D(0, false);
  return false;
}

void CEntityBase::ApplyCollisionVelocity(const CSweepHit&) {}
