/*
 * Turns a file search into a stored list of names and deals them out in cycles, as found or
 * shuffled. Build fills m_items through a collector; m_order then holds indices into m_items,
 * m_cursor the next position in m_order and m_last the item handed out last. GetNext advances the
 * cursor and starts a new cycle at the end, and GetNextPath builds on it. A separate process-wide
 * registry finds data lists by title.
 */
#include "core/FileList.h"

#include "core/FileHandle.h"
#include "core/MoveArrayElement.h"
#include "core/NameTree.h"
#include "core/Paths.h"
#include "core/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

class CFileList::CCollector : public CFoundFileCallback
{
public:
  explicit CCollector(CFileList& list) : m_list(list) {}
  int GetCount() override { return m_list.GetCount(); }
  void OnFile(const char* name, const SFoundFile& record) override
  {
    SItem item;
    item.name = name;
    item.size = record.size;
    m_list.m_items.push_back(std::move(item));
  }
  bool IsKnown(const char* name) override
  {
    // Names still carry their folder here. The disk is walked before the archives, so on a clash
    // the disk file's size is kept.
    return std::any_of(m_list.m_items.begin(), m_list.m_items.end(),
                       [name](const SItem& item) { return CompareFileNames(item.name.GetText(), name) == 0; });
  }

private:
  CFileList& m_list;
};

int CFileList::Build(const CFileSearchSpec& spec, int orderMode, std::uint32_t flags)
{
  // Cut so that the folder and its NUL fit m_pathBuffer.
  m_folder = std::string(spec.GetFolder()).substr(0, kMaxPathLength);
  m_items.clear();
  m_order.clear();
  m_cursor = -1;
  m_last = -1;
  m_orderMode = orderMode;
  CCollector collector(*this);
  EnumerateFiles(collector, spec, flags);
  for (SItem& item : m_items) {
    // With folder "data/", "data/sub/a.txt" becomes "sub/a.txt". This waits for the end of the
    // walk because IsKnown compares untrimmed names.
    if (StartsWithNoCase(item.name.GetText(), m_folder.c_str())) {
      item.name = CRefString(item.name.GetText() + m_folder.size());
    }
  }
  if (orderMode == kFileOrderShuffled) {
    Shuffle();
  } else {
    m_order.resize(m_items.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) {
      m_order[i] = static_cast<std::int32_t>(i);
    }
    m_cursor = 0;
  }
  m_nameTree = std::make_unique<CNameTree>(*this);
  return GetCount();
}

CFileList::CFileList() = default;
CFileList::~CFileList() = default;

void CFileList::Shuffle()
{
  const int count = GetCount();
  m_cursor = 0;
  // A lone item cannot avoid following itself, so without the count >= 2 test this loop would
  // never end.
  do {
    m_order.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      m_order[i] = i;
    }
    for (int j = 0; j < count; ++j) {
      const int r = static_cast<int>(GetSharedRandom().RandomInt(static_cast<std::uint32_t>(count)));
      std::swap(m_order[j], m_order[r]);
    }
  } while (count >= 2 && m_order[0] == m_last);
}

const char* CFileList::GetNext(const char* preferred)
{
  const int count = GetCount();
  if (count == 0) {
    return nullptr;
  }
  if (m_cursor < 0 || m_cursor >= count) {
    if (m_orderMode == kFileOrderShuffled) {
      Shuffle();
    } else {
      m_cursor = 0;
    }
  }
  if (preferred != nullptr) {
    const int index = Find(preferred, -1);
    const auto found = std::find(m_order.begin(), m_order.end(), index);
    if (index >= 0 && found != m_order.end()) {
      const int position = static_cast<int>(found - m_order.begin());
      // A name already dealt leaves a gap before the cursor, so the cursor steps back to keep
      // undealt names in turn: order 0 1 2 3, cursor 2, preferred 0 gives 1 0 2 3, deals item 0
      // and leaves the cursor at 2.
      if (position < m_cursor) {
        --m_cursor;
      }
      MoveArrayElement(m_order.data(), sizeof(std::int32_t), m_cursor, position);
    }
  }
  m_last = m_order[m_cursor++];
  return m_items[m_last].name.GetText();
}

const char* CFileList::MakePath(const char* name)
{
  std::snprintf(m_pathBuffer, sizeof(m_pathBuffer), "%s", m_folder.c_str());
  AppendPath(m_pathBuffer, sizeof(m_pathBuffer), name);
  return m_pathBuffer;
}

const char* CFileList::GetNextPath(const char* preferred)
{
  const char* name = GetNext(preferred);
  return name != nullptr ? MakePath(name) : nullptr;
}

const char* CFileList::GetCurrentName() const
{
  return m_last >= 0 && m_last < GetCount() ? m_items[m_last].name.GetText() : nullptr;
}

const char* CFileList::GetName(int index) const
{
  // A negative index is outside the list like one past the end.
  return index >= 0 && index < GetCount() ? m_items[index].name.GetText() : nullptr;
}

// ---------------------------------------------------------------------------

void CNamedListRegistry::Add(const char* title, CNamedList* list, std::int32_t kind)
{
  if (m_count == m_capacity) {
    // From 10 slots this gives 12; from 4 it gives 4 again, so count + 1 wins with 5.
    const int grown = static_cast<int>(static_cast<float>(m_capacity) * 1.2f);
    m_capacity = std::max(m_count + 1, grown);
    m_records.resize(static_cast<std::size_t>(m_capacity));
  }
  // Only the pointers are stored: title and list must outlive their use through the registry.
  m_records[m_count++] = SRecord{title, list, kind};
}

const char* CNamedListRegistry::GetName(int index) const
{
  return index >= 0 && index < m_count ? m_records[index].title : nullptr;
}

CNamedList* CNamedListRegistry::FindList(const char* title)
{
  const int index = FindByScan(title, -1);
  return index >= 0 ? m_records[index].list : nullptr;
}

CNamedListRegistry& GetNamedListRegistry()
{
  static CNamedListRegistry registry;
  return registry;
}
