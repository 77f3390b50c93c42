/*
 * Offers the lines of a dialog script as choices, where a second field of the same owner picks the
 * script. The script is looked up anew on each request, so the choices follow that field.
 */
#include "rules/DialogLineProperty.h"

#include "core/NamedList.h"
#include "rules/DialogScript.h"

#include <cstdint>

namespace
{
CNamedList* NoLines()
{
  // One shared empty list, so callers get a list even without a script.
  static CDynamicNameList list;
  return &list;
}
} // namespace

CDialogLineProperty::CDialogLineProperty(const char* name, const CFieldAccess& lineAccess,
                                         const CFieldAccess& scriptAccess, uint32_t flags)
    : CIndexEnumProperty(name, lineAccess, 4, &NoLines, flags, false), m_scriptAccess(scriptAccess)
{
}

CDialogScript* CDialogLineProperty::FindScript(void* object) const
{
  CDialogScriptTable& table = GetDialogScriptTable();
  const int count = table.GetEntryCount();
  if (object == nullptr || count == 0) {
    return nullptr;
  }
  int index = *static_cast<const std::int32_t*>(m_scriptAccess.reach(object, m_scriptAccess));
  // With three scripts, both -1 and 3 become 0.
  if (index < 0 || index >= count) {
    index = 0;
  }
  // Must precede GetScript, which would request an entry still being loaded.
  if (table.IsItemLoading(index)) {
    return nullptr;
  }
  return table.GetScript(index);
}

CNamedList* CDialogLineProperty::GetNamedList(void* object)
{
  CDialogScript* script = FindScript(object);
  return script != nullptr ? static_cast<CNamedList*>(script) : NoLines();
}
