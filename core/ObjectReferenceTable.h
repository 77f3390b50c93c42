#pragma once
// CObjectReferenceTable: the bookkeeping of non-owning references inside one
// object file. While writing with references on, every object record carries an
// ID, references write their target's ID and the end of the file lists every
// referenced ID. While reading, objects are registered under their stored IDs and
// each reference is resolved at once when its target was read, else at the end.
//
// IDs are 32-bit keys of one pass only: the writer numbers objects through its
// own map (never from a pointer's bits) and the reader maps IDs back only through
// this table. A reference field waiting for the end of the pass holds null; when
// the storage holding it moves or is freed during the read, the wait follows it
// or is dropped (RelocatePendingReferences, ForgetPendingReferences).

#include "core/LoadedObjectIndex.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CClassInfo;
class CPersistentObject;
class CTextObjectFile;

class CObjectReferenceTable
{
public:
  enum class EForm { None, Text, Binary };

  CObjectReferenceTable() = default;
  ~CObjectReferenceTable();
  CObjectReferenceTable(const CObjectReferenceTable&) = delete;
  CObjectReferenceTable& operator=(const CObjectReferenceTable&) = delete;

  // Starts a pass over the file.
  void Begin(CTextObjectFile* file, uint32_t openFlags, bool referencesOff);
  // Ends the pass: writes the list and patches the placeholder after writing,
  // resolves the pending references after reading.
  void End();

  bool IsActive() const { return m_active; }
  // IDs are written and registered only in an active pass with references on.
  bool AreReferencesOn() const { return m_active && !m_referencesOff; }
  bool IsReading() const { return (m_openFlags & 0x4) != 0; }
  bool WasListRead() const { return m_listRead; }
  EForm GetForm() const { return m_form; }

  // Writing.
  void WriteTextPlaceholder();
  void WriteBinaryPlaceholder();
  bool IsPlaceholderWritten() const { return m_listLocation >= 0; }
  // The object's ID in this pass (numbered on first request, never 0).
  uint32_t GetObjectId(const CPersistentObject* object);
  void AddReference(uint32_t id);

  // Reading.
  void RegisterObject(uint32_t id, CPersistentObject* object);
  // Called with a field once the end of the pass filled it with an object.
  using ResolvedCallback = void (*)(CPersistentObject** field);
  // Fills a reference field now, or at the end of the pass. An object that is
  // not of the field's kind (a damaged or hand-edited ID) leaves it empty.
  void ResolveReference(uint32_t id, CPersistentObject** field, const CClassInfo* kind = nullptr,
                        ResolvedCallback resolved = nullptr);
  void ReadTextList(const char* value);
  void ReadBinaryList();
  // References of the last pass to IDs its list of referenced objects never
  // named: a whole file has none, a damaged one may.
  uint32_t GetUnresolvedCount() const { return m_unresolved; }

  // Storage in [start, end) moved to newStart: pending fields inside it follow.
  static void RelocatePendingReferences(const void* start, const void* end, void* newStart);
  // Storage in [start, end) is freed: pending fields inside it are dropped.
  static void ForgetPendingReferences(const void* start, const void* end);

private:
  struct SPending {
    uint32_t id;
    CPersistentObject** field;
    const CClassInfo* kind;
    ResolvedCallback resolved;
  };
  CPersistentObject* FindLoaded(uint32_t id, const CClassInfo* kind) const;

  void WriteTextList();
  void WriteBinaryList();
  void ResolvePending();
  void ReserveForListed(uint32_t count);
  void Deactivate();
  // The referenced IDs: the writer's numbering (below the dense limit) as bits,
  // any other ID in the set, so that each object read asks a bit, not a hash.
  void ClearReferenced();
  bool NoteReferenced(uint32_t id);
  bool IsReferenced(uint32_t id) const;

  bool m_active = false;
  int64_t m_listLocation = -1;
  bool m_listRead = false;
  EForm m_form = EForm::None;
  uint32_t m_openFlags = 0;
  CTextObjectFile* m_file = nullptr;
  bool m_referencesOff = false;

  std::unordered_map<const CPersistentObject*, uint32_t> m_writtenIds;
  uint32_t m_nextId = 1;
  std::vector<uint32_t> m_referencedIds;
  std::unordered_set<uint32_t> m_referencedSet;
  std::vector<bool> m_referencedDense;
  uint32_t m_denseLimit = 0;
  CLoadedObjectIndex m_loadedObjects;
  std::vector<SPending> m_pending;
  uint32_t m_unresolved = 0;
};
