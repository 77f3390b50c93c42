#pragma once
// CBriefingScriptProperty: a mission's embedded briefing script. Its text
// key ("Script") is also the key older descriptions used for a script name
// in their alternating script and line keys: a value naming the script's
// class reads the embedded object, any other value is such an older script
// name and starts a line of it.

#include "core/ObjectProperties.h"

class CBriefingScriptProperty : public CEmbeddedObjectProperty
{
public:
  CBriefingScriptProperty(const char* name, const CFieldAccess& access, uint32_t size, CClassInfo* classInfo);
  CProperty* Clone() const override { return new CBriefingScriptProperty(*this); }
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
};
