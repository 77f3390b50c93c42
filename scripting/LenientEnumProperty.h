#pragma once
// CLenientEnumProperty: an enumeration whose declared default may name an
// entry its list lacks (a print action's display method, a sound the
// project's own sound folder does not have). The field then holds a fixed
// "missing" value instead of ending the program, it is written as an empty
// name, and an empty name reads back as that value, so such an object
// survives a round trip through both forms. Any other name the list lacks
// is still the fatal error it always was.

#include "core/ScalarProperties.h"

class CLenientEnumProperty : public CEnumProperty
{
public:
  CLenientEnumProperty(const char* name, const CFieldAccess& access, CNamedList* list, const char* defaultName,
                       int missingValue, uint32_t flags = 1);
  CLenientEnumProperty(const char* name, const CFieldAccess& access, ListGetter list, const char* defaultName,
                       int missingValue, uint32_t flags = 1);
  CProperty* Clone() const override { return new CLenientEnumProperty(*this); }
  void SetDefault(void* object) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  const char* m_lenientDefault;
  int m_missingValue;
};
