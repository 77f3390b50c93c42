#include "core/WholeObjectText.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/PersistentObject.h"
#include "core/TextObjectFile.h"

#include <cstring>

namespace
{
// "{" alone, or a class the object is of or could be read as (a file
// written by a base or a derived class).
bool IsObjectTextStart(const char* line, const CClassInfo* objectClass)
{
  if (line == nullptr) {
    return false;
  }
  if (std::strcmp(line, "{") == 0) {
    return true;
  }
  const CClassInfo* named = CClassRegistry::Get().FindClass(line);
  return named != nullptr &&
         (named == objectClass || objectClass->IsDerivedFrom(named) || named->IsDerivedFrom(objectClass));
}
} // namespace

bool ReadWholeObjectText(CPersistentObject* object, CTextObjectFile& file)
{
  char buffer[kTextLineSize];
  const bool started = IsObjectTextStart(ReadTrimmedLine(file, buffer), object->GetClassInfo());
  file.Seek(0);
  object->LoadFromText(file);
  return started && !file.EndedInsideBlock();
}
