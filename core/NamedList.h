#pragma once
// CNamedList: the interface of every list whose entries are found by name (class
// properties, the class registry, the lists behind enumeration and flag-set
// properties, resource tables). Lookups forgive what data files get wrong: case
// is ignored, a path may stand for its last part, an entry may be found under an
// old name, and a lookup that must succeed names the list, the file being read
// and the list's first entries before it ends the process.

#include <cstdint>
#include <string>
#include <vector>

class CPersistentObject;

class CNamedList
{
public:
  CNamedList() = default;
  CNamedList(const CNamedList&) = delete;
  CNamedList& operator=(const CNamedList&) = delete;
  virtual ~CNamedList();

  // The entry's name; null past the end.
  virtual const char* GetName(int index) const = 0;
  // Index of the entry with that name (case-insensitive), -1 when none. The hint
  // is tried first; -1 for none.
  virtual int Find(const char* name, int hint = -1);
  // Find, else a "Fatal Not Found Error" box and exit code -1.
  virtual int FindOrFatal(const char* name, int hint = -1);
  // Title for messages; null for none.
  virtual const char* GetTitle() const { return nullptr; }
  // Whether entries may be searched by the legacy names of their objects.
  virtual bool AllowsLegacySearch() const { return false; }
  // The object behind an entry, loading it when needed; null by default.
  virtual CPersistentObject* GetItemObject(int) { return nullptr; }
  virtual bool IsItemLoaded(int) const { return false; }
  virtual bool IsItemLoading(int) const { return false; }
  // Makes the entry ready for use (lazy tables load it).
  virtual void PrepareItem(int) {}
  virtual void Clear() {}
  // Appends an entry and answers its index; -1 for lists that cannot grow.
  virtual int AddName(const char*) { return -1; }
  virtual void RemoveAt(int) {}
  virtual void Swap(int, int) {}
  virtual int GetCount() const = 0;
  // Whether a list box may select the entry; every entry by default.
  virtual bool IsItemSelectable(int) const { return true; }
  // Binary search over a list sorted by the case-insensitive comparison.
  virtual int BinarySearch(const char* name, int hint);
  // BinarySearch, then FindLegacyName.
  virtual int FindSorted(const char* name, int hint);
  // By file-name part, then (when allowed) by the objects' legacy names.
  virtual int FindLegacyName(const char* name);

protected:
  // The linear part of Find: the hint, then a scan from 0.
  int FindByScan(const char* name, int hint) const;
};

// Case-insensitive comparison of list names (ASCII folding, the same everywhere).
int CompareNamesNoCase(const char* a, const char* b);

// A list over a packed table of fixed-stride texts that ends with an empty name.
class CStringTableList : public CNamedList
{
public:
  CStringTableList(bool sorted, uint32_t stride, int count, const char* table);
  void Reset(bool sorted, uint32_t stride, int count, const char* table);

  const char* GetName(int index) const override;
  int GetCount() const override { return m_count; }
  int Find(const char* name, int hint = -1) override;

  bool IsSorted() const { return m_sorted; }

private:
  bool m_sorted;
  // Whether a miss of the binary search may still match by a file-name
  // part: an entry lies in a sub-folder, or the names are not in order.
  bool m_namesHaveFolders = false;
  uint32_t m_stride;
  int m_count;
  const char* m_table;
};

// One record of a static value table.
struct SNamedRecord {
  int32_t value;
  const char* name;
  const char* alternateName;
};

// A list over a static table of records ending with a record whose name is null.
class CRecordTableList : public CNamedList
{
public:
  explicit CRecordTableList(const SNamedRecord* records);

  const char* GetName(int index) const override;
  int GetCount() const override { return m_count; }
  int Find(const char* name, int hint = -1) override;
  const SNamedRecord& GetRecord(int index) const { return m_records[index]; }

private:
  const SNamedRecord* m_records;
  int m_count;
};

// A growable list of owned names, each with a data pointer.
class CDynamicNameList : public CNamedList
{
public:
  CDynamicNameList() = default;
  ~CDynamicNameList() override;

  int Add(const char* name, void* data);
  int AddName(const char* name) override { return Add(name, nullptr); }
  void* GetData(int index) const;
  void RemoveAt(int index) override;
  void Swap(int a, int b) override;
  int FindData(const void* data) const;
  void Clear() override { m_entries.clear(); }

  const char* GetName(int index) const override;
  int GetCount() const override { return static_cast<int>(m_entries.size()); }

private:
  struct SEntry {
    void* data;
    std::string name;
  };
  std::vector<SEntry> m_entries;
};
