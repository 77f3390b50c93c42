/*
 * Declares the settings of a menu entry, namely its menu, font and owned layout; the open mark is
 * not declared, so it stays out of them.
 */
#include "rules/orvane/AnimatedMenuInfo.h"

#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "rules/orvane/MenuNameList.h"

IMPLEMENT_PERSISTENT(CAnimatedMenuInfo, 1.0f, CPersistentObject)

namespace
{
CNamedList* MenuNames()
{
  return &MenuNameList();
}

CNamedList* MenuFonts()
{
  return &GetFontTable();
}
} // namespace

void CAnimatedMenuInfo::DeclareProperties(CPropertyBuilder<CAnimatedMenuInfo>& p)
{
  // The property gets the address of the function, not the list itself.
  p.Enum("Menu Name", &CAnimatedMenuInfo::m_menuName, &MenuNames);
  p.Enum("Menu Font", &CAnimatedMenuInfo::m_menuFont, &MenuFonts);
  // The definition classes belong to the front end, above the rules.
  p.Object("Menu Definition", &CAnimatedMenuInfo::m_menuDefinition, nullptr).BaseClassNamed("COrvaneMenuDefinition");
}
