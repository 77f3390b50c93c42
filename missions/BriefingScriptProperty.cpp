/*
 * Reads one key in two forms, as the embedded script object or as an older script name.
 */
#include "missions/BriefingScriptProperty.h"

#include "core/ClassInfo.h"
#include "core/StringUtil.h"
#include "missions/BriefingScript.h"

CBriefingScriptProperty::CBriefingScriptProperty(const char* name, const CFieldAccess& access, uint32_t size,
                                                 CClassInfo* classInfo)
    : CEmbeddedObjectProperty(name, access, size, classInfo, 1)
{
}

void CBriefingScriptProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  auto* script = static_cast<CBriefingScript*>(Embedded(object));
  // An empty value takes the object path too; as a name it would reach the dialog script lookup,
  // which ends the program for names it lacks.
  if (text == nullptr || *text == '\0' || EqualsNoCase(text, script->GetClassInfo()->GetClassName())) {
    CEmbeddedObjectProperty::ParseText(object, text, file);
    return;
  }
  script->AddLegacyScript(text);
}
