/*
 * Supplies the defaults for a behaviour: it starts, allows any interruption and finishes at its
 * first update, so a subclass overrides only what differs.
 */
#include "entities/EntityBehavior.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CEntityBehavior, 3.0f, CPersistentObject)

void CEntityBehavior::DeclareProperties(CPropertyBuilder<CEntityBehavior>&) {}

bool CEntityBehavior::Begin(CEntityAnimated*)
{
  // A subclass whose Begin does not call this one does not get the mark.
  SetStateFlags(BehaviorTakenByStack);
  return true;
}

bool CEntityBehavior::CanInterrupt(int)
{
  return true;
}

bool CEntityBehavior::Update(float, CEntityAnimated*)
{
  return false;
}

void CEntityBehavior::End(CEntityAnimated*) {}

std::uint32_t CEntityBehavior::Query(int, int)
{
  return 0;
}

void CEntityBehavior::DrawDebug(CEntityAnimated*, CFrameInterface*) {}

IMPLEMENT_PERSISTENT_ABSTRACT(CRenderEffectBehavior, 1.0f, CEntityBehavior)

void CRenderEffectBehavior::DeclareProperties(CPropertyBuilder<CRenderEffectBehavior>&) {}
