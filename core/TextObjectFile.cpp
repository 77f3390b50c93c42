/*
 * Saves and loads objects as text: a class name line, then a block in braces with one "key=value"
 * line per property. WriteObjectText and ReadObjectText handle one object on an open file;
 * LoadObjectFile and SaveObjectFile wrap them with opening, creation and closing. Each successful
 * open begins the file's reference table, which must end before the stream is closed or replaced.
 * Saving and comparing both render the object into memory first, with references off, and work on
 * that text.
 */
#include "core/TextObjectFile.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/NamedList.h"
#include "core/NestingScope.h"
#include "core/NumberText.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/Stream.h"
#include "core/StringUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kObjectIdKey = "Object ID";
constexpr const char* kListLocationKey = "Referenced Object List Location";

bool IsListLocationKey(const char* key)
{
  return CompareNamesNoCase(key, kListLocationKey) == 0;
}
} // namespace

CTextObjectFile::~CTextObjectFile()
{
  Close();
}

bool CTextObjectFile::Open(const char* path, uint32_t openFlags, bool referencesOff)
{
  // Ends the table of a file still open. If the open below fails, the finished flag stays set and
  // a later Close does not end the table again.
  FinishReferences();
  if (!CFileHandle::Open(path, openFlags))
    return false;
  m_referencesFinished = false;
  m_endedInsideBlock = false;
  m_references.Begin(this, openFlags, referencesOff);
  return true;
}

bool CTextObjectFile::AttachStream(CStream* stream, uint32_t openFlags, bool referencesOff)
{
  FinishReferences();
  if (!CFileHandle::AttachStream(stream, openFlags))
    return false;
  m_referencesFinished = false;
  m_endedInsideBlock = false;
  m_references.Begin(this, openFlags, referencesOff);
  return true;
}

void CTextObjectFile::FinishReferences()
{
  if (m_referencesFinished)
    return;
  m_referencesFinished = true;
  m_references.End();
}

bool CTextObjectFile::Close()
{
  // Must come first: the table was begun on this file and has to end while its stream is still
  // open.
  FinishReferences();
  return CFileHandle::Close();
}

const char* ReadTrimmedLine(CTextObjectFile& file, char* buffer)
{
  if (!file.ReadLine(buffer, kTextLineSize))
    return nullptr;
  // The result points into the buffer, so it holds only until the next read.
  return SkipBlanks(buffer);
}

void SkipBlockLines(CTextObjectFile& file, char* buffer)
{
  // Starts at 1 because the caller has already read the opening brace. The lines "{", "}", "}"
  // take it to 2, 1 and 0. Only a line's first non-blank character counts, so braces inside values
  // do no harm.
  int depth = 1;
  while (depth > 0 && file.ReadLine(buffer, kTextLineSize)) {
    const char first = SkipBlanks(buffer)[0];
    if (first == '{')
      ++depth;
    else if (first == '}')
      --depth;
  }
  if (depth > 0)
    file.MarkEndedInsideBlock();
}

void WriteObjectText(CPersistentObject* object, CTextObjectFile& file)
{
  const CClassInfo* info = object->GetClassInfo();
  file.WriteLine(info->GetClassName());
  file.WriteLine("{");
  file.Indent();
  CObjectReferenceTable& references = file.References();
  if (references.AreReferencesOn()) {
    references.WriteTextPlaceholder();
    char line[64];
    // Identifier 26 is written as "Object ID=0x0000001A".
    std::snprintf(line, sizeof line, "%s=0x%08X", kObjectIdKey, references.GetObjectId(object));
    file.WriteLine(line);
  }
  for (uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    CProperty* descriptor = info->GetProperty(i);
    // Retired properties are not written, but the reader makes no such test, so a key that
    // FindProperty still knows is parsed.
    if (descriptor->IsRetired())
      continue;
    file.WriteText(descriptor->GetName());
    file.WriteText("=");
    descriptor->WriteText(PropertyTarget(object), file);
  }
  object->WriteExtraText(file);
  file.Unindent();
  file.WriteLine("}");
}

void ReadObjectText(CPersistentObject* object, CTextObjectFile& file)
{
  if (ObjectLoadCallback callback = GetObjectLoadCallback())
    callback(object);
  char buffer[kTextLineSize];
  const char* line = ReadTrimmedLine(file, buffer);
  // A first line other than "{" is taken as one standing ahead of the brace, and the next line is
  // then consumed in the brace's place.
  if (!line || (std::strcmp(line, "{") != 0 && !ReadTrimmedLine(file, buffer))) {
    file.MarkEndedInsideBlock();
    return;
  }
  CNestingScope nesting;
  // The whole block is read past, so that an enclosing reader goes on after its closing brace.
  if (nesting.TooDeep()) {
    SkipBlockLines(file, buffer);
    return;
  }
  const CClassInfo* info = object->GetClassInfo();
  bool keySeen = false;
  while ((line = ReadTrimmedLine(file, buffer)) != nullptr) {
    if (!line[0])
      continue;
    if (line[0] == '}')
      break;
    // The first '=' splits the line: "Name=a=b" gives the key "Name" and the value "a=b". The cast
    // is allowed because the line lies in the local buffer.
    char* equals = FindCharInLine(const_cast<char*>(line), '=');
    if (!equals)
      continue;
    *equals = '\0';
    const char* key = line;
    const char* value = equals + 1;
    if (!keySeen) {
      if (CompareNamesNoCase(key, kObjectIdKey) == 0) {
        const auto id = static_cast<uint32_t>(ReadUnsignedAnyBaseText(value, nullptr));
        file.References().RegisterObject(id, object);
        keySeen = true;
        continue;
      }
      // The object's identifier is accepted only as the first key, with list location lines
      // allowed ahead of it. Any other key ends the search for it.
      keySeen = !IsListLocationKey(key);
    }
    if (CProperty* descriptor = info->FindProperty(key)) {
      descriptor->ParseText(PropertyTarget(object), value, &file);
      continue;
    }
    // A qualified key that is unknown as a whole is tried without its scope: "Base::Size" looks up
    // "Size". The cut is at the first "::".
    if (const char* scope = std::strstr(key, "::")) {
      if (CProperty* descriptor = info->FindProperty(scope + 2)) {
        descriptor->ParseText(PropertyTarget(object), value, &file);
        continue;
      }
    }
    if (IsListLocationKey(key)) {
      file.References().ReadTextList(value);
      continue;
    }
    object->ReadUnknownKey(key, value, file);
  }
  // The closing brace leaves the loop with a line still set; null means that the data ended first.
  if (!line)
    file.MarkEndedInsideBlock();
}

void SkipObjectBlock(CTextObjectFile& file)
{
  // Remembered so that a line that opens no block can be given back to the next reader.
  const int32_t position = file.Tell();
  char buffer[kTextLineSize];
  if (file.ReadLine(buffer, sizeof buffer) && SkipBlanks(buffer)[0] == '{')
    SkipBlockLines(file, buffer);
  else
    file.Seek(static_cast<uint32_t>(position));
}

CPersistentObject* LoadObjectFile(const char* path, uint32_t openFlags, bool rewrite, CPersistentObject** outObject)
{
  CTextObjectFile file;
  if (!file.Open(path, openFlags | 0x204, true))
    return nullptr;
  CSourceNameScope source(path);
  char className[kTextLineSize];
  if (!file.ReadLine(className, sizeof className))
    className[0] = '\0';
  CPersistentObject* object = CClassRegistry::Get().CreateObject(className);
  // Handed out before the load, so the caller's pointer is already set while the properties are
  // read.
  if (outObject)
    *outObject = object;
  // Null only inside a content load scope, which reports the unknown class.
  if (object == nullptr)
    return nullptr;
  object->BeforeLoad();
  // Properties that the file does not mention keep the values set here, so this must precede the
  // read.
  object->ResetProperties();
  ReadObjectText(object, file);
  object->AfterLoadHook();
  // Closed before the rewrite, which opens the same path.
  file.Close();
  if (rewrite)
    SaveObjectFile(object, path, 0);
  return object;
}

namespace
{
// The object's text with references off, in memory.
void WriteToMemory(CPersistentObject* object, CTextObjectFile& memory)
{
  memory.AttachStream(new CMemoryStream(), 3, true);
  WriteObjectText(object, memory);
  // Ends the references but leaves the memory stream open, since the callers still have to read
  // it.
  memory.FinishReferences();
}
} // namespace

bool SaveObjectFile(CPersistentObject* object, const char* path, uint32_t openFlags)
{
  // Content read from an archive stays there: a copy on disk would be
  // shadowed by the member and never read.
  if ((openFlags & kOpenAsIs) == 0 && IsArchiveMember(path))
    return false;
  if (!CanWriteFile(path, openFlags))
    return false;
  CTextObjectFile memory;
  // Rendering in memory first means that a failure here leaves the file on disk untouched.
  WriteToMemory(object, memory);
  if (memory.HasWriteFailed())
    return false;
  {
    // Lives only in this block, so it is gone before the output opens the same path.
    CFileHandle existing;
    // An unchanged file is not written again; a temporary that a killed save
    // left beside it would then stay for good, since no write takes it over.
    if (existing.Open(path, openFlags | 4) && existing.ContentEquals(memory)) {
      RemoveLeftoverTemporary(path, openFlags);
      return true;
    }
  }
  CFileHandle output;
  if (!output.Open(path, openFlags | 3))
    return false;
  if (!memory.CopyTo(output, nullptr)) {
    // A partial copy must not take the place of the old file.
    output.Discard();
    return false;
  }
  // Buffered bytes may fail to reach the disk as late as the close, so its result decides the
  // save.
  return output.Close();
}

// Two objects are equal when their written texts are; identifiers and retired properties take no
// part. The result is no ordering.
int CompareObjects(CPersistentObject* a, CPersistentObject* b)
{
  CTextObjectFile first;
  CTextObjectFile second;
  WriteToMemory(a, first);
  WriteToMemory(b, second);
  return first.ContentEquals(second) ? 0 : 1;
}
