#pragma once
// CCategoryDefinition: one entity category ("Player", "Enemy", "Team
// Member"), one file in "Categories". Category bit i of a layer part's flag
// word is entry i of the "Entity Categories" list; the definition itself
// holds only the colour the minimap may give the category.

#include "core/PersistentObject.h"
#include "graphics/Color.h"

class CCategoryDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CCategoryDefinition)
public:
  const CColor& GetMiniMapColor() const { return m_miniMapColor; }

private:
  CColor m_miniMapColor;
};
