/*
 * Writes and reads an object as a bare run of fields in descriptor order, with nothing in the
 * stream to name or delimit them. The reader mirrors the writer step by step, so a change to one
 * needs the same change in the other. Both must also run with references in the same state, since
 * that decides whether a list offset and an ID follow the tag.
 */
#include "core/ObjectBinary.h"

#include "core/ClassInfo.h"
#include "core/NestingScope.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/TextObjectFile.h"

void WriteObjectBinary(CPersistentObject* object, CTextObjectFile& file)
{
  const CClassInfo* info = object->GetClassInfo();
  WriteFloat32(file, kObjectBinaryTag);
  CObjectReferenceTable& references = file.References();
  if (references.AreReferencesOn()) {
    references.WriteBinaryPlaceholder();
    file.WriteInt32(static_cast<int32_t>(references.GetObjectId(object)));
  }
  WriteFloat32(file, info->GetVersion());
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    info->GetProperty(i)->WriteBinary(PropertyTarget(object), file);
  object->WriteExtraBinary(file);
}

bool ReadObjectBinary(CPersistentObject* object, CTextObjectFile& file)
{
  if (ObjectLoadCallback callback = GetObjectLoadCallback())
    callback(object);
  // Counts until this call returns, so objects read within properties add to it; the 201st level
  // fails.
  CNestingScope nesting;
  if (nesting.TooDeep())
    return false;
  float tag = 0;
  if (!ReadFloat32(file, tag))
    return false;
  CObjectReferenceTable& references = file.References();
  if (references.AreReferencesOn()) {
    references.ReadBinaryList();
    int32_t id = 0;
    if (!file.ReadInt32(id))
      return false;
    // Registered before its properties are read, so the object is already in the table while
    // nested objects load.
    references.RegisterObject(static_cast<uint32_t>(id), object);
  } else if (tag == 24.0f) {
    // The older layout carried an ID here.
    int32_t skipped = 0;
    if (!file.ReadInt32(skipped))
      return false;
    tag = 25.0f;
  }
  // Written as a negation so that a NaN tag is refused too.
  if (!(tag >= 4.0f))
    return false;
  const CClassInfo* info = object->GetClassInfo();
  float signature = 0;
  if (!ReadFloat32(file, signature))
    return false;
  if (tag != kObjectBinaryTag || signature != info->GetVersion())
    return false;
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    if (!info->GetProperty(i)->ReadBinary(PropertyTarget(object), file))
      return false;
  }
  return object->ReadExtraBinary(file);
}
