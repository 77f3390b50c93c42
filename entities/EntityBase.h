#pragma once
// The entity classes that models and model render effects use: CEntityBase,
// the root of all entities and the class of a model's "Default Entity",
// CEntityAnimated, and CFidgetSettings. First versions: the registrations,
// the model and sequence an entity shows, a facing angle and the render
// effect lookups of a plain entity; the entity state, damage, movement, the
// effect list and the building of draw items come with the entity subsystem.

#include "graphics/Rect.h"
#include "world/LayerPart.h"

#include <cstdint>

class CBlitter;
class CClassInfo;
class CModel;
class CRenderEffect;
class CSegment2D;
class CSortedPartList;
struct CSweepHit;

class CEntityBase : public CLayerPart
{
  DECLARE_PERSISTENT(CEntityBase)
public:
  virtual float GetPlayRatio() const { return 1.0f; }
  virtual void SetSequenceIndex(int index) { m_sequenceIndex = index; }
  virtual void SetModel(int modelIndex) { m_modelIndex = modelIndex; }
  virtual int GetCurrentSequenceIndex() const { return m_sequenceIndex; }
  int GetModelIndex() const { return m_modelIndex; }

  // The render effects the entity draws with, in list order, of the class
  // (any class when none): first, last, and the one after or before an
  // effect (none when that effect is not the entity's). A plain entity has
  // none; the animated entity keeps the list.
  virtual CRenderEffect* FindFirstRenderEffect(const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindLastRenderEffect(const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindNextRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindPrevRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const;

  // The motion the layer's collision sweep moves the entity by: the segment
  // to the pending position, the velocity and the bounce values. The base
  // does not move: it clears the whole record and answers false.
  virtual bool GetMotion(CSegment2D& motion);
  // Takes the velocity the collision response left in the hit record; the
  // base has no velocity and ignores it.
  virtual void ApplyCollisionVelocity(const CSweepHit& hit);

  struct SPosition {
    int x, y, height;
  };
  // Files the draw records of a model's sequence into the lists. The draw
  // records come with the entity subsystem; this first version only counts
  // the calls (tests look at the count) and draws nothing.
  static bool DrawModelSequence(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                                CModel* model, int sequence, CEntityBase* entity, int frameNumber, float angle,
                                const SPosition& position, int sortingY, int flag, std::uint32_t entityFlags1,
                                std::uint32_t entityFlags2, float playRatio, std::uint32_t drawFlags,
                                CBlitter* blitterOverride);
  static int& DrawCallCount();

protected:
  int m_modelIndex = 0;
  int m_sequenceIndex = -1;
};

class CEntityAnimated : public CEntityBase
{
  DECLARE_PERSISTENT(CEntityAnimated)
public:
  float GetFacing() const override { return m_facingAngle; }
  // Wrapped into [0, 2 pi).
  void SetFacingAngle(float radians);

private:
  float m_facingAngle = 0.0f;
};

class CFidgetSettings : public CPersistentObject
{
  DECLARE_PERSISTENT(CFidgetSettings)
};

// A new entity for a model: a clone of its default entity, or a new object of
// the class; its model, facing, starting sequence and creator are set.
CLayerPart* CreateEntityFromModel(int modelIndex, const CClassInfo* classInfo, CLayerPart* creator);
