/*
 * Finds list entries by name in widening steps: the full name first, by scan or binary search,
 * then the file-name part, then the old names of the objects behind the entries. The base class
 * does this through the virtual GetName alone, and the concrete lists supply the storage and
 * choose the steps in their own Find. The scans run until GetName answers null, so a null name
 * ends a list for them whatever GetCount says.
 */
#include "core/NamedList.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/Paths.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "core/StringUtil.h"

#include <utility>

int CompareNamesNoCase(const char* a, const char* b)
{
  return CompareNoCase(a, b);
}

CNamedList::~CNamedList() = default;

// A stale hint costs one comparison and does no harm. Among duplicate names a matching hint wins;
// otherwise the lowest index does.
int CNamedList::FindByScan(const char* name, int hint) const
{
  if (!name)
    return -1;
  if (hint != -1) {
    const char* atHint = GetName(hint);
    if (atHint && CompareNamesNoCase(atHint, name) == 0)
      return hint;
  }
  for (int i = 0;; ++i) {
    const char* entry = GetName(i);
    if (!entry)
      return -1;
    if (CompareNamesNoCase(entry, name) == 0)
      return i;
  }
}

int CNamedList::Find(const char* name, int hint)
{
  const int found = FindByScan(name, hint);
  return found != -1 ? found : FindLegacyName(name);
}

int CNamedList::BinarySearch(const char* name, int hint)
{
  if (!name)
    return -1;
  int low = 0;
  int high = GetCount() - 1;
  // The hint is only the first probe, and one out of range falls back to the middle: 5 entries
  // start at index 2. For an empty list high is -1 and the loop never runs.
  int middle = (hint == -1 || hint < low || hint > high) ? high / 2 : hint;
  while (low <= high) {
    const char* entry = GetName(middle);
    const int order = CompareNamesNoCase(entry, name);
    if (order == 0)
      return middle;
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
    middle = (low + high) / 2;
  }
  return -1;
}

int CNamedList::FindSorted(const char* name, int hint)
{
  const int found = BinarySearch(name, hint);
  return found != -1 ? found : FindLegacyName(name);
}

// The first pass compares last parts only, so the first entry with the same file name wins,
// whatever its folder.
int CNamedList::FindLegacyName(const char* name)
{
  if (!name)
    return -1;
  const char* filePart = GetFileNamePart(name);
  for (int i = 0;; ++i) {
    const char* entry = GetName(i);
    if (!entry)
      break;
    if (CompareNamesNoCase(GetFileNamePart(entry), filePart) == 0)
      return i;
  }
  // The passes below may load every entry to ask for its old name, so a list has to opt in.
  if (!AllowsLegacySearch())
    return -1;
  const auto legacyNameOf = [this](int index) -> const char* {
    // An entry in the middle of loading is passed over, so the search does not ask for its object
    // again from within that load.
    if (IsItemLoading(index))
      return nullptr;
    CPersistentObject* object = GetItemObject(index);
    return object ? object->GetLegacyName() : nullptr;
  };
  // Whole old names are tried across the full list before file-name parts, so an exact match late
  // in the list beats a partial one near its start.
  for (int i = 0; GetName(i); ++i) {
    const char* legacy = legacyNameOf(i);
    if (legacy && CompareNamesNoCase(legacy, name) == 0)
      return i;
  }
  for (int i = 0; GetName(i); ++i) {
    const char* legacy = legacyNameOf(i);
    if (legacy && CompareNamesNoCase(GetFileNamePart(legacy), filePart) == 0)
      return i;
  }
  return -1;
}

// Inside a content load a miss returns 0, or -1 for an empty list, so there a result of 0 does not
// prove that the name was found.
int CNamedList::FindOrFatal(const char* name, int hint)
{
  const int found = Find(name, hint);
  if (found != -1)
    return found;
  CRefString message;
  message.AppendFormat("Can not find \"%s\"", QuoteContent(name ? name : "").c_str());
  if (const char* title = GetTitle())
    message.AppendFormat(" in the \"%s\" list", title);
  if (!CurrentSourceName.IsEmpty())
    message.AppendFormat(". Problem may be in \"%s\"", CurrentSourceName.GetText());
  const int count = GetCount();
  if (count > 0) {
    message += "\r\n\r\nList contents are:";
    // At most ten entries are shown: a list of 12 prints 0 to 9 and then the dots.
    for (int i = 0; i < count && i < 10; ++i) {
      const char* entry = GetName(i);
      message.AppendFormat("\r\n %d) %s", i, entry ? entry : "");
    }
    if (count > 10)
      message += "\r\n ...";
  } else {
    message += "\r\n\r\n***List Contains no items*** ";
  }
  // Inside a content load the load fails; the first entry stands in meanwhile.
  if (CContentLoadScope::Absorb("Fatal Not Found Error", message.GetText()))
    return count > 0 ? 0 : -1;
  FatalError("Fatal Not Found Error", message.GetText());
}

// --- CStringTableList ---

CStringTableList::CStringTableList(bool sorted, uint32_t stride, int count, const char* table)
    : m_sorted(sorted), m_stride(stride), m_count(count), m_table(table)
{
}

// The table is not copied; it must stay alive for as long as the list uses it.
void CStringTableList::Reset(bool sorted, uint32_t stride, int count, const char* table)
{
  m_sorted = sorted;
  m_stride = stride;
  m_count = count;
  m_table = table;
}

const char* CStringTableList::GetName(int index) const
{
  if (!m_table || index < 0 || index >= m_count)
    return nullptr;
  // With a stride of 32, entry 3 starts at byte 96. An empty text reads as null and so ends the
  // scans even below m_count.
  const char* name = m_table + static_cast<size_t>(index) * m_stride;
  return name[0] ? name : nullptr;
}

int CStringTableList::Find(const char* name, int hint)
{
  if (!m_table)
    return -1;
  if (m_sorted)
    return FindSorted(name, hint);
  // The qualified call runs the base version; an unqualified one would come straight back here.
  return CNamedList::Find(name, hint);
}

// --- CRecordTableList ---

CRecordTableList::CRecordTableList(const SNamedRecord* records) : m_records(records), m_count(0)
{
  while (m_records && m_records[m_count].name)
    ++m_count;
}

const char* CRecordTableList::GetName(int index) const
{
  return (index >= 0 && index < m_count) ? m_records[index].name : nullptr;
}

// Alternate names come after all main names but before file-name parts, so an exact alternate
// beats a partial match.
int CRecordTableList::Find(const char* name, int hint)
{
  const int found = FindByScan(name, hint);
  if (found != -1)
    return found;
  for (int i = 0; name && i < m_count; ++i) {
    if (m_records[i].alternateName && CompareNamesNoCase(m_records[i].alternateName, name) == 0)
      return i;
  }
  return FindLegacyName(name);
}

// --- CDynamicNameList ---

CDynamicNameList::~CDynamicNameList() = default;

// A null name is stored as "", which GetName returns as a non-null text, so scans carry on past
// it.
int CDynamicNameList::Add(const char* name, void* data)
{
  m_entries.push_back(SEntry{data, name ? name : ""});
  return static_cast<int>(m_entries.size()) - 1;
}

void* CDynamicNameList::GetData(int index) const
{
  return (index >= 0 && index < GetCount()) ? m_entries[index].data : nullptr;
}

// Later entries move down by one, so indices held elsewhere no longer fit. The data pointer is
// dropped, not freed.
void CDynamicNameList::RemoveAt(int index)
{
  if (index >= 0 && index < GetCount())
    m_entries.erase(m_entries.begin() + index);
}

void CDynamicNameList::Swap(int a, int b)
{
  if (a >= 0 && b >= 0 && a < GetCount() && b < GetCount())
    std::swap(m_entries[a], m_entries[b]);
}

// Answers the first match; searching for null finds an entry added through AddName.
int CDynamicNameList::FindData(const void* data) const
{
  for (int i = 0; i < GetCount(); ++i) {
    if (m_entries[i].data == data)
      return i;
  }
  return -1;
}

const char* CDynamicNameList::GetName(int index) const
{
  return (index >= 0 && index < GetCount()) ? m_entries[index].name.c_str() : nullptr;
}
