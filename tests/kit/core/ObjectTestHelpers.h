/*
 * Savers and loaders attach a new memory stream to a local object file, pass one object through
 * it, then finish the references. Savers copy the bytes out before that file is destroyed, so the
 * returned strings stand alone. A saved string goes to the loader of the same form.
 */
#pragma once
// Writing and reading objects through memory streams in the object-model tests.

#include "core/ObjectBinary.h"
#include "core/PersistentObject.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <cstdlib>
#include <cstring>
#include <string>

inline CMemoryStream* MemoryStreamOf(const std::string& bytes)
{
  // The spare byte keeps the request above zero for empty input; the stream is told only the real
  // size.
  auto* buffer = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  return new CMemoryStream(buffer, static_cast<uint32_t>(bytes.size()));
}

inline std::string ContentOf(CFileHandle& file)
{
  // The cast is unchecked: the file must be on a memory stream.
  auto* stream = static_cast<CMemoryStream*>(file.GetStream());
  return std::string(reinterpret_cast<const char*>(stream->GetData()), static_cast<size_t>(stream->GetSize()));
}

inline std::string ObjectToText(CPersistentObject* object, bool references = false)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, !references);
  WriteObjectText(object, file);
  file.FinishReferences();
  return ContentOf(file);
}

inline void ObjectFromText(CPersistentObject* object, const std::string& text, bool references = false)
{
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(text), 4, !references);
  object->LoadFromText(file);
  file.FinishReferences();
}

inline std::string ObjectToBinary(CPersistentObject* object, bool references = false)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, !references);
  WriteObjectBinary(object, file);
  file.FinishReferences();
  return ContentOf(file);
}

inline bool ObjectFromBinary(CPersistentObject* object, const std::string& bytes, bool references = false)
{
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), 4, !references);
  // References are finished even after a failed read; the read alone decides the answer.
  const bool ok = ReadObjectBinary(object, file);
  file.FinishReferences();
  return ok;
}

// Owns an object made by class name for the length of a test.
template <class T> struct TOwned {
  // May be null: get() shows it, and deleting null does nothing.
  T* object;
  explicit TOwned(T* o) : object(o) {}
  ~TOwned() { delete object; }
  T* operator->() const { return object; }
  T* get() const { return object; }
};
