/*
 * Declares the one stored setting of a category, its minimap colour, which is white with all four
 * components at 255 by default.
 */
#include "rules/CategoryDefinition.h"

#include "core/PropertyBuilder.h"
#include "graphics/ColorProperty.h"

IMPLEMENT_PERSISTENT(CCategoryDefinition, 1.0f, CPersistentObject)

void CCategoryDefinition::DeclareProperties(CPropertyBuilder<CCategoryDefinition>& p)
{
  static const CColor white(255, 255, 255, 255);
  AddColorProperty(p, "MiniMap Color", &CCategoryDefinition::m_miniMapColor, &white);
}
