#pragma once
// CIndexedResourceTable: a named list of fixed-size entries, one per resource
// file, each holding the resource's name and, once used, the object loaded from
// it. Data refers to a resource by index or by name; the object is loaded the
// first time it is asked for. A resource that asks for itself while it loads gets
// nothing instead of recursing.

#include "core/NamedList.h"
#include "core/RefString.h"

#include <cstdint>
#include <memory>

class CNameTree;
class CPersistentObject;
class CResourceFolderSearch;

struct CIndexedResourceEntry {
  // The path relative to the table's folder (at most 119 characters).
  char name[120] = {};
  CPersistentObject* object = nullptr;
  bool prepared = false;
  bool loading = false;
};

class CIndexedResourceTable : public CStringTableList
{
public:
  CIndexedResourceTable(bool sorted, const char* folder);
  ~CIndexedResourceTable() override;

  // Loads one resource (folder part and file part of the entry's path joined to
  // the table's folder); entryObject is the entry's object field, which holds
  // the object while it is read. Null when it fails.
  virtual CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) = 0;
  // Deletes every loaded object (last entry first) and every entry.
  virtual void DeleteObjects();

  // Replaces the entries (names only, nothing loaded); a name too long for an
  // entry is left out with a log line.
  void SetEntries(const char* const* names, int count);
  // Registers the table under the title in the named-list registry (again
  // when filled again), forgets every entry and loaded object, and lists the
  // folder's files as sorted entries with a name tree over them. Nothing is
  // loaded. Answers the entry count.
  int FillFromFolder(const char* title, const char* folder, const CResourceFolderSearch& search);
  // The entry's object, loaded on first use; an index past the end is taken as
  // 0; null while the entry loads or when there are no entries.
  CPersistentObject* GetEntry(int index);
  // The same without the index check (the index must be valid).
  CPersistentObject* LoadEntry(int index);
  const CIndexedResourceEntry& GetEntryRecord(int index) const { return m_entries[index]; }
  int GetEntryCount() const { return m_entryCount; }
  const char* GetFolder() const { return m_folder.GetText(); }
  void SetFolder(const char* folder) { m_folder = folder; }

  // The title of the last fill; the table kind's own title before one.
  const char* GetTitle() const override;
  // Null before the first fill.
  const CNameTree* GetNameTree() const { return m_nameTree.get(); }

  bool IsItemLoaded(int index) const override;
  bool IsItemLoading(int index) const override;
  CPersistentObject* GetItemObject(int index) override { return GetEntry(index); }
  void PrepareItem(int index) override;
  void Clear() override { DeleteObjects(); }
  // Appends an entry (nothing loaded). Code and tests that build a list by
  // name keep the order they add in, so the table is searched in order
  // until its next fill sorts it.
  int AddName(const char* name) override;

protected:
  // Table kinds that share objects between tables (frame tables) write
  // entries directly; the index must be below the entry count.
  CIndexedResourceEntry& GetMutableEntryRecord(int index) { return m_entries[index]; }

private:
  void ResetTable();

  CIndexedResourceEntry* m_entries = nullptr;
  int m_entryCount = 0;
  bool m_sorted;
  CRefString m_folder;
  CRefString m_title;
  std::unique_ptr<CNameTree> m_nameTree;
};
