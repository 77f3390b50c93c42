#pragma once
// CFileList: a named list of a folder's files that hands them out one by one,
// in the order found or shuffled (a new shuffled cycle never begins with the
// file that ended the previous one). CNamedListRegistry: the process-wide list
// of data lists.

#include "core/FileSearch.h"
#include "core/NamedList.h"
#include "core/RefString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kFileOrderAsFound = 0;
constexpr int kFileOrderShuffled = 1;

class CNameTree;

class CFileList : public CNamedList
{
public:
  CFileList();
  ~CFileList() override;

  // Collects the matches of the search, names relative to its folder.
  int Build(const CFileSearchSpec& spec, int orderMode, std::uint32_t flags);
  // The next name (the preferred one when the list has it); null when empty.
  const char* GetNext(const char* preferred);
  // folder + '/' + GetNext; in a buffer that the next call overwrites. Null when empty.
  const char* GetNextPath(const char* preferred);
  const char* MakePath(const char* name);
  // The name handed out last; null before the first.
  const char* GetCurrentName() const;
  // Item i's name; null outside the list.
  const char* GetName(int index) const override;
  const char* GetNameAt(int index) const { return GetName(index); }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  std::uint32_t GetSize(int index) const { return m_items[index].size; }
  void Shuffle();
  const std::vector<std::int32_t>& GetOrder() const { return m_order; }
  const char* GetFolder() const { return m_folder.c_str(); }
  // The folder tree over the names, replaced at every build; null before the first.
  const CNameTree* GetNameTree() const { return m_nameTree.get(); }

private:
  struct SItem {
    CRefString name;
    std::uint32_t size = 0;
  };
  class CCollector;

  std::string m_folder;
  std::vector<SItem> m_items;
  std::vector<std::int32_t> m_order;
  int m_cursor = -1;
  int m_last = -1;
  int m_orderMode = kFileOrderAsFound;
  char m_pathBuffer[256] = {};
  std::unique_ptr<CNameTree> m_nameTree;
};

class CNamedListRegistry : public CNamedList
{
public:
  struct SRecord {
    const char* title;
    CNamedList* list;
    std::int32_t kind;
  };

  // Appends the record; a full registry grows to the larger of count + 1 and
  // 1.2 times its capacity.
  void Add(const char* title, CNamedList* list, std::int32_t kind);
  const char* GetName(int index) const override;
  int GetCount() const override { return m_count; }
  int GetCapacity() const { return m_capacity; }
  const SRecord& GetRecord(int index) const { return m_records[index]; }
  // The first list registered under the title (without regard to case); null when none.
  CNamedList* FindList(const char* title);

private:
  std::vector<SRecord> m_records; // m_capacity slots, m_count used
  int m_count = 0;
  int m_capacity = 0;
};

CNamedListRegistry& GetNamedListRegistry();
