/*
 * Writes the object a reference property names, as a text line or as one 32-bit integer. Both
 * functions take the ID from the file's reference table and then pass it to AddReference.
 */
#include "core/ReferenceWriting.h"

#include "core/ClassInfo.h"
#include "core/ObjectReferenceTable.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/TextObjectFile.h"

#include <cstdint>
#include <cstdio>

void WriteReferenceText(CTextObjectFile& file, const CPersistentObject* target)
{
  CObjectReferenceTable& references = file.References();
  if (target == nullptr || !references.AreReferencesOn()) {
    file.WriteLine("");
    return;
  }
  const uint32_t id = references.GetObjectId(target);
  references.AddReference(id);
  char line[kValueTextSize];
  std::snprintf(line, sizeof line, "0x%08X (%s)", id, target->GetClassInfo()->GetClassName());
  file.WriteLine(line);
}

void WriteReferenceBinary(CTextObjectFile& file, const CPersistentObject* target)
{
  CObjectReferenceTable& references = file.References();
  uint32_t id = 0;
  if (target != nullptr && references.AreReferencesOn()) {
    id = references.GetObjectId(target);
    references.AddReference(id);
  }
  // An integer goes out with or without a target, so a reader can take one without knowing which
  // case it was.
  file.WriteInt32(static_cast<int32_t>(id));
}
