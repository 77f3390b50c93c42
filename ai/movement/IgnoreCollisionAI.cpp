/*
 * Refuses collisions between its owner and parts picked out by category bits or by class.
 * AllowCollision tries the flag test first and walks the class list only when no bit matches;
 * either match is enough to refuse.
 */
#include "ai/movement/IgnoreCollisionAI.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CIgnoreCollisionAI, 1.0f, CLayerPartAI)

void CIgnoreCollisionAI::DeclareProperties(CPropertyBuilder<CIgnoreCollisionAI>& p)
{
  using C = CIgnoreCollisionAI;
  p.Array("Classes/Class Info Index", &C::m_classes,
          ClassInfoElement("Class Info Index", CLayerPart::GetStaticClassInfo()));
  p.Flags("Categories/Category", &C::m_categories, &GetCategoryList());
}

void CIgnoreCollisionAI::AddClass(CClassInfo* info)
{
  // The new element is made through the property's descriptor, so this name must stay in step with
  // the last part of the path given in DeclareProperties.
  auto* descriptor = dynamic_cast<CArrayProperty*>(GetClassInfo()->FindProperty("Class Info Index"));
  if (descriptor == nullptr) {
    return;
  }
  if (auto* slot = static_cast<CClassInfo**>(descriptor->AppendElement(PropertyTarget(this)))) {
    *slot = info;
  }
}

bool CIgnoreCollisionAI::AllowCollision(CLayerPart*, CLayerPart* other, CSegment2D*)
{
  if (other == nullptr) {
    return true;
  }
  if ((other->GetFlags() & m_categories) != 0) {
    return false;
  }
  const CClassInfo* otherClass = other->GetClassInfo();
  for (std::uint32_t i = 0; i < m_classes.GetCount(); ++i) {
    // A null entry matches nothing and is skipped.
    if (m_classes[i] != nullptr && otherClass->IsDerivedFrom(m_classes[i])) {
      return false;
    }
  }
  return true;
}
