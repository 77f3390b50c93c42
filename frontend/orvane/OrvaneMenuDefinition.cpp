/*
 * Keeps a screen's decorations and forwards the window's events to them: opening resets them,
 * closing releases them, and update and draw calls are passed on in between. These four paths
 * share ForEachNernie, which skips empty items. The screens' layout classes inherit this handling.
 */
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include "core/PropertyBuilder.h"
#include "ui/Nernie.h"

IMPLEMENT_PERSISTENT(COrvaneMenuDefinition, 1.0f, CPersistentObject)

void COrvaneMenuDefinition::DeclareProperties(CPropertyBuilder<COrvaneMenuDefinition>& p)
{
  // Older data writes the decorations, and each of them, as "Animation".
  CProperty* element = ObjectElement("Nernie", CNernie::GetStaticClassInfo());
  element->SetAlternateName("Animation");
  p.Array("Nernies/Nernie", &COrvaneMenuDefinition::m_nernies, element).AlternateName("Animation");
}

CNernie* COrvaneMenuDefinition::GetNernie(int index) const
{
  // Without the sign test, -1 would pass the upper bound and be cast to 4294967295 as an array
  // index.
  if (index < 0 || index >= GetNernieCount()) {
    return nullptr;
  }
  return m_nernies[static_cast<std::uint32_t>(index)].Get();
}

template <class Operation> void COrvaneMenuDefinition::ForEachNernie(Operation operation)
{
  // GetNernie checks the current count again, so if the list shrinks during the loop the missing
  // items come back null and are skipped; items appended meanwhile are not visited.
  const int count = GetNernieCount();
  for (int i = 0; i < count; ++i) {
    if (CNernie* nernie = GetNernie(i)) {
      operation(*nernie);
    }
  }
}

void COrvaneMenuDefinition::UpdateNernies(float seconds)
{
  ForEachNernie([seconds](CNernie& nernie) { nernie.Update(seconds); });
}

void COrvaneMenuDefinition::DrawNernies(CFrameInterface* frame)
{
  ForEachNernie([frame](CNernie& nernie) { nernie.Draw(frame); });
}

void COrvaneMenuDefinition::OnMenuOpen(CJWindow*)
{
  ForEachNernie([](CNernie& nernie) { nernie.Reset(); });
}

void COrvaneMenuDefinition::OnMenuClose(CJWindow*)
{
  ForEachNernie([](CNernie& nernie) { nernie.Release(); });
}
