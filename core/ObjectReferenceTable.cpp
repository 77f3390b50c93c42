#include "core/ObjectReferenceTable.h"

#include "core/NamedList.h"
#include "core/NumberText.h"
#include "core/PersistentObject.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kListLocationKey = "Referenced Object List Location";
constexpr const char* kListTitle = "Referenced Objects";
constexpr uint32_t kTextPlaceholder = 0xFEEDFACE;
constexpr int32_t kBinaryPlaceholder = 42;
constexpr int32_t kBinaryListMarker = 0x12345678;
// A damaged count never reserves more than this ahead; the list grows as read.
constexpr uint32_t kMaxReservedIds = 65536;

// Reading passes whose pending references must follow storage that moves.
// Never destroyed: a fatal error ends the process from inside a read, and
// the static tables deleted after that still ask it about their objects.
std::vector<CObjectReferenceTable*>& ActiveReaders()
{
  static auto* readers = new std::vector<CObjectReferenceTable*>();
  return *readers;
}

// Every object record in a file takes more than four bytes (its ID alone is
// four in binary, more in text), so the writer's IDs stay below a quarter of the
// file's size; larger IDs are not the writer's numbering.
uint32_t DenseIdLimit(CTextObjectFile* file, uint32_t openFlags, bool referencesOff)
{
  if (!file || !(openFlags & 0x4) || referencesOff)
    return 0;
  const int32_t size = file->GetSize();
  return size > 0 ? static_cast<uint32_t>(size) / 4 + 1 : 0;
}

uint32_t ParseNumber(const char* text)
{
  return static_cast<uint32_t>(ReadUnsignedAnyBaseText(SkipBlanks(text), nullptr));
}
} // namespace

CObjectReferenceTable::~CObjectReferenceTable()
{
  Deactivate();
}

void CObjectReferenceTable::Begin(CTextObjectFile* file, uint32_t openFlags, bool referencesOff)
{
  Deactivate();
  m_active = true;
  m_listLocation = -1;
  m_listRead = false;
  m_form = EForm::None;
  m_file = file;
  m_openFlags = openFlags;
  m_referencesOff = referencesOff;
  m_writtenIds.clear();
  m_nextId = 1;
  m_referencedIds.clear();
  m_denseLimit = DenseIdLimit(file, openFlags, referencesOff);
  ClearReferenced();
  m_loadedObjects.Clear(m_denseLimit);
  m_pending.clear();
  m_unresolved = 0;
  if (IsReading() && !referencesOff)
    ActiveReaders().push_back(this);
}

void CObjectReferenceTable::Deactivate()
{
  auto& readers = ActiveReaders();
  readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
  m_active = false;
}

void CObjectReferenceTable::End()
{
  if (!m_active)
    return;
  if (!m_referencesOff) {
    if (IsReading())
      ResolvePending();
    else if (m_listLocation >= 0 && m_file)
      m_form == EForm::Binary ? WriteBinaryList() : WriteTextList();
  }
  m_pending.clear();
  Deactivate();
}

void CObjectReferenceTable::WriteTextPlaceholder()
{
  if (m_listLocation >= 0 || !m_file)
    return;
  m_form = EForm::Text;
  m_listLocation = m_file->Tell();
  char line[64];
  std::snprintf(line, sizeof line, "%s=0x%08X", kListLocationKey, kTextPlaceholder);
  m_file->WriteLine(line);
}

void CObjectReferenceTable::WriteBinaryPlaceholder()
{
  if (m_listLocation >= 0 || !m_file)
    return;
  m_form = EForm::Binary;
  m_listLocation = m_file->Tell();
  m_file->WriteInt32(kBinaryPlaceholder);
}

uint32_t CObjectReferenceTable::GetObjectId(const CPersistentObject* object)
{
  if (!object)
    return 0;
  auto [entry, added] = m_writtenIds.try_emplace(object, m_nextId);
  if (added)
    ++m_nextId;
  return entry->second;
}

void CObjectReferenceTable::AddReference(uint32_t id)
{
  if (id == 0 || m_referencesOff)
    return;
  if (NoteReferenced(id))
    m_referencedIds.push_back(id);
}

void CObjectReferenceTable::WriteTextList()
{
  const int32_t listOffset = m_file->Tell();
  char line[64];
  m_file->WriteText(kListTitle).WriteText("\r\n{\r\n");
  std::snprintf(line, sizeof line, "\t%d\r\n", static_cast<int>(m_referencedIds.size()));
  m_file->WriteText(line);
  for (uint32_t id : m_referencedIds) {
    std::snprintf(line, sizeof line, "\t0x%08X\r\n", id);
    m_file->WriteText(line);
  }
  m_file->WriteText("}\r\n");
  const int32_t end = m_file->Tell();
  // The location goes back into the header line; written anywhere else it
  // would damage the file, so a failed seek fails the write.
  if (end < 0 || !m_file->Seek(static_cast<uint32_t>(m_listLocation))) {
    m_file->NoteWriteFailure();
    return;
  }
  std::snprintf(line, sizeof line, "%s=0x%08X", kListLocationKey, static_cast<uint32_t>(listOffset));
  m_file->WriteText(line);
  if (!m_file->Seek(static_cast<uint32_t>(end))) {
    m_file->NoteWriteFailure();
  }
}

void CObjectReferenceTable::WriteBinaryList()
{
  const int32_t listOffset = m_file->Tell();
  m_file->WriteInt32(kBinaryListMarker);
  m_file->WriteInt32(static_cast<int32_t>(m_referencedIds.size()));
  for (uint32_t id : m_referencedIds)
    m_file->WriteInt32(static_cast<int32_t>(id));
  const int32_t end = m_file->Tell();
  if (end < 0 || !m_file->Seek(static_cast<uint32_t>(m_listLocation))) {
    m_file->NoteWriteFailure();
    return;
  }
  m_file->WriteInt32(listOffset);
  if (!m_file->Seek(static_cast<uint32_t>(end))) {
    m_file->NoteWriteFailure();
  }
}

void CObjectReferenceTable::ClearReferenced()
{
  m_referencedSet.clear();
  m_referencedDense.clear();
}

bool CObjectReferenceTable::NoteReferenced(uint32_t id)
{
  if (id >= m_denseLimit)
    return m_referencedSet.insert(id).second;
  if (id >= m_referencedDense.size())
    m_referencedDense.resize(static_cast<size_t>(id) + 1);
  if (m_referencedDense[id])
    return false;
  m_referencedDense[id] = true;
  return true;
}

bool CObjectReferenceTable::IsReferenced(uint32_t id) const
{
  if (id >= m_denseLimit)
    return m_referencedSet.count(id) != 0;
  return id < m_referencedDense.size() && m_referencedDense[id];
}

void CObjectReferenceTable::RegisterObject(uint32_t id, CPersistentObject* object)
{
  if (!AreReferencesOn() || !object)
    return;
  if (m_listRead && !IsReferenced(id))
    return; // nothing refers to it
  m_loadedObjects.Add(id, object);
}

CPersistentObject* CObjectReferenceTable::FindLoaded(uint32_t id, const CClassInfo* kind) const
{
  CPersistentObject* found = m_loadedObjects.Find(id);
  if (found == nullptr || (kind && !found->IsKindOf(kind)))
    return nullptr;
  return found;
}

void CObjectReferenceTable::ResolveReference(uint32_t id, CPersistentObject** field, const CClassInfo* kind,
                                             ResolvedCallback resolved)
{
  *field = nullptr;
  if (id == 0 || !AreReferencesOn())
    return;
  *field = FindLoaded(id, kind);
  // Every reference is set again at the end of the pass: the target or the field
  // may still move (arrays growing while they are read) before then.
  m_pending.push_back(SPending{id, field, kind, resolved});
}

void CObjectReferenceTable::ResolvePending()
{
  // The callbacks may allocate and free (listener lists), which must not
  // touch the list being walked.
  std::vector<SPending> pending;
  pending.swap(m_pending);
  for (const SPending& entry : pending) {
    *entry.field = FindLoaded(entry.id, entry.kind);
    // A listed object may be one the writer did not write; an ID the list
    // never named is damage.
    if (*entry.field == nullptr && m_listRead && !IsReferenced(entry.id))
      ++m_unresolved;
  }
  for (const SPending& entry : pending) {
    if (entry.resolved && *entry.field)
      entry.resolved(entry.field);
  }
}

void CObjectReferenceTable::ReadTextList(const char* value)
{
  if (m_listLocation >= 0 || !m_file || !AreReferencesOn())
    return;
  const uint32_t offset = ParseNumber(value ? value : "");
  const int32_t back = m_file->Tell();
  m_listLocation = back;
  if (!m_file->Seek(offset)) {
    m_file->Seek(static_cast<uint32_t>(back));
    return;
  }
  // The list's lines are at most 198 characters.
  char line[200];
  if (!m_file->ReadLine(line, sizeof line) || CompareNamesNoCase(SkipBlanks(line), kListTitle) != 0) {
    m_file->Seek(static_cast<uint32_t>(back));
    return;
  }
  m_form = EForm::Text;
  m_listRead = true;
  m_referencedIds.clear();
  ClearReferenced();
  uint32_t count = 0;
  if (m_file->ReadLine(line, sizeof line) && m_file->ReadLine(line, sizeof line))
    count = ParseNumber(line);
  ReserveForListed(count);
  while (m_file->ReadLine(line, sizeof line)) {
    const char* text = SkipBlanks(line);
    if (text[0] == '}')
      break;
    const uint32_t id = ParseNumber(text);
    m_referencedIds.push_back(id);
    NoteReferenced(id);
  }
  m_file->Seek(static_cast<uint32_t>(back));
}

void CObjectReferenceTable::ReserveForListed(uint32_t count)
{
  // Every listed ID is registered once its object is read: sizing the tables for
  // them up front saves rehashing them all while the file is read.
  const uint32_t reserved = std::min(count, kMaxReservedIds);
  m_referencedIds.reserve(reserved);
  m_loadedObjects.Reserve(reserved);
}

void CObjectReferenceTable::ReadBinaryList()
{
  if (m_listLocation >= 0 || !m_file || !AreReferencesOn())
    return;
  int32_t offset = 0;
  m_file->ReadInt32(offset);
  const int32_t back = m_file->Tell();
  m_listLocation = back;
  m_form = EForm::Binary;
  int32_t marker = 0;
  int32_t count = 0;
  if (!m_file->Seek(static_cast<uint32_t>(offset)) || !m_file->ReadInt32(marker) || !m_file->ReadInt32(count)) {
    m_file->Seek(static_cast<uint32_t>(back));
    return;
  }
  m_referencedIds.clear();
  ClearReferenced();
  ReserveForListed(count > 0 ? static_cast<uint32_t>(count) : 0);
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!m_file->ReadInt32(id))
      break;
    m_referencedIds.push_back(static_cast<uint32_t>(id));
    NoteReferenced(static_cast<uint32_t>(id));
  }
  m_listRead = true;
  m_file->Seek(static_cast<uint32_t>(back));
}

void CObjectReferenceTable::RelocatePendingReferences(const void* start, const void* end, void* newStart)
{
  const auto* first = static_cast<const char*>(start);
  const auto* last = static_cast<const char*>(end);
  for (CObjectReferenceTable* table : ActiveReaders()) {
    for (SPending& pending : table->m_pending) {
      const auto* field = reinterpret_cast<const char*>(pending.field);
      if (field >= first && field < last)
        pending.field = reinterpret_cast<CPersistentObject**>(static_cast<char*>(newStart) + (field - first));
    }
    table->m_loadedObjects.Relocate(first, last, static_cast<char*>(newStart));
  }
}

void CObjectReferenceTable::ForgetPendingReferences(const void* start, const void* end)
{
  const auto* first = static_cast<const char*>(start);
  const auto* last = static_cast<const char*>(end);
  for (CObjectReferenceTable* table : ActiveReaders()) {
    auto& pending = table->m_pending;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const SPending& p) {
                                   const auto* field = reinterpret_cast<const char*>(p.field);
                                   return field >= first && field < last;
                                 }),
                  pending.end());
    table->m_loadedObjects.Forget(first, last);
  }
}
