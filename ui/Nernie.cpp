/*
 * Gives decorations a stored position, a way to draw an image there, access to the shared font
 * table, and a common way to build properties that choose a table entry.
 */
#include "ui/Nernie.h"

#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CNernie, 1.0f, CPersistentObject)

void CNernie::DeclareProperties(CPropertyBuilder<CNernie>& p)
{
  p.Point("Position", &CNernie::m_position, {0, 0}).AlternateName("Text Pos");
}

void CNernie::GetPosition(int& x, int& y) const
{
  x = m_position.x;
  y = m_position.y;
}

void CNernie::DrawAtPosition(CFrameInterface* target, CFrame* image, CBlitter* blitter) const
{
  // Callers can pass on a failed image lookup without testing it first.
  if (target == nullptr || image == nullptr) {
    return;
  }
  target->DrawFrame(image, m_position.x, m_position.y, blitter);
}

CNamedList* CNernie::GetFontList()
{
  return &GetFontTable();
}

CFont* CNernie::GetFontAt(int entry)
{
  return GetFontTable().GetFont(entry);
}

CEnumProperty* CNernie::MakeTableChoice(const char* name, const CFieldAccess& access, CEnumProperty::ListGetter list,
                                        const char* defaultName)
{
  // The object is not kept here, so it passes to whoever receives the pointer.
  auto* choice = new CIndexEnumProperty(name, access, 4, list, 1, true, defaultName);
  choice->SetDefaultMayBeMissing(true);
  return choice;
}
