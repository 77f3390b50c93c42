#pragma once
// CSchematicRenderer: a registered holder of a list of decorations
// ("Nernies/Nernie"), the same list the menu definitions hold. Registered
// abstract: data never names it, so nothing creates it by name.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CNernie;

class CSchematicRenderer : public CPersistentObject
{
  DECLARE_PERSISTENT(CSchematicRenderer)
public:
  int GetNernieCount() const { return static_cast<int>(m_nernies.GetCount()); }
  // The decoration at the index; null for an element that holds none.
  CNernie* GetNernie(int index) const;

private:
  TArray<TObjectPtr<CNernie>> m_nernies;
};
