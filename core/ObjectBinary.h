#pragma once
// The binary form of objects: the float tag 26.0, (with references on) the list
// offset in the first record and every record's ID, the class's schema signature,
// then each descriptor's value in descriptor order and the class's extra data.
// No names: a record is read only into an object of a class whose signature
// matches exactly, so a changed class refuses old data instead of misreading it.

class CPersistentObject;
class CTextObjectFile;

inline constexpr float kObjectBinaryTag = 26.0f;

void WriteObjectBinary(CPersistentObject* object, CTextObjectFile& file);
// True on success; a failed read leaves the fields after the failing one as they
// were and the stream wherever reading stopped.
bool ReadObjectBinary(CPersistentObject* object, CTextObjectFile& file);

// Little-endian float fields (the float's four bytes).
#include "core/FileHandle.h"

#include <cstring>

inline void WriteFloat32(CFileHandle& file, float value)
{
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  file.WriteInt32(bits);
}

inline bool ReadFloat32(CFileHandle& file, float& value)
{
  int32_t bits = 0;
  const bool ok = file.ReadInt32(bits);
  std::memcpy(&value, &bits, sizeof value);
  return ok;
}
