/*
 * Keeps an array of named entries whose objects are loaded from a folder on first request and are
 * then owned by the table. Filling the table copies the names into the array and hands them to the
 * base list through ResetTable; a fill from a folder also builds a name tree over them. GetEntry
 * checks the index and passes it to LoadEntry, which calls Load once and keeps the result.
 * Replacing the entries deletes the loaded objects, so pointers from GetEntry last only until
 * then.
 */
#include "core/IndexedResourceTable.h"

#include "core/ErrorReporting.h"
#include "core/FileList.h"
#include "core/NameTree.h"
#include "core/Paths.h"
#include "core/PersistentObject.h"
#include "core/ResourceFolderSearch.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

CIndexedResourceTable::CIndexedResourceTable(bool sorted, const char* folder)
    : CStringTableList(sorted, sizeof(CIndexedResourceEntry), 0, nullptr), m_sorted(sorted), m_folder(folder)
{
}

CIndexedResourceTable::~CIndexedResourceTable()
{
  // Loaded objects belong to the table; derived tables that need their own
  // Load during deletion call DeleteObjects in their destructor first.
  for (int i = m_entryCount; i-- > 0;)
    delete m_entries[i].object;
  delete[] m_entries;
}

// Gives the base list the address of the first name and the entry size to step by. It must follow
// every change to m_entries or m_entryCount, or the base list would go on describing the old
// array.
void CIndexedResourceTable::ResetTable()
{
  Reset(m_sorted, sizeof(CIndexedResourceEntry), m_entryCount, m_entries ? m_entries[0].name : nullptr);
}

void CIndexedResourceTable::DeleteObjects()
{
  for (int i = m_entryCount; i-- > 0;) {
    delete m_entries[i].object;
    m_entries[i].object = nullptr;
  }
  delete[] m_entries;
  m_entries = nullptr;
  m_entryCount = 0;
  // The tree indexes the entries just deleted.
  m_nameTree.reset();
  ResetTable();
}

// The old entries are deleted first, so the names must not point into this table. A null name
// becomes an empty entry, while one that is too long is skipped and moves the later ones up: of
// three names with the second too long, the third gets index 1.
void CIndexedResourceTable::SetEntries(const char* const* names, int count)
{
  DeleteObjects();
  if (count <= 0)
    return;
  m_entries = new CIndexedResourceEntry[count];
  m_entryCount = 0;
  for (int i = 0; i < count; ++i) {
    const char* name = names[i] ? names[i] : "";
    // A cut name would name another file, or collide with a neighbour.
    if (std::strlen(name) >= sizeof m_entries[0].name) {
      CRefString line;
      line.AppendFormat("Left out of the list: the name \"%.60s...\" is longer than %d characters", name,
                        static_cast<int>(sizeof m_entries[0].name) - 1);
      LogWarning(line.GetText());
      continue;
    }
    std::memcpy(m_entries[m_entryCount].name, name, std::strlen(name) + 1);
    ++m_entryCount;
  }
  ResetTable();
}

int CIndexedResourceTable::AddName(const char* name)
{
  // sizeof does not evaluate its operand, so the check also works on an empty table whose
  // m_entries is null.
  if (name == nullptr || std::strlen(name) >= sizeof m_entries[0].name) {
    return -1;
  }
  // Existing entries keep their indexes and their loaded objects; just the array around them is
  // replaced.
  auto* grown = new CIndexedResourceEntry[m_entryCount + 1];
  for (int i = 0; i < m_entryCount; ++i) {
    grown[i] = m_entries[i];
  }
  std::memcpy(grown[m_entryCount].name, name, std::strlen(name) + 1);
  delete[] m_entries;
  m_entries = grown;
  ++m_entryCount;
  // The new name goes at the end whatever its order, so the list can no longer count as sorted.
  m_sorted = false;
  ResetTable();
  return m_entryCount - 1;
}

int CIndexedResourceTable::FillFromFolder(const char* title, const char* folder, const CResourceFolderSearch& search)
{
  m_title = title != nullptr ? title : "";
  // The registry keeps the caller's text: titles are fixed texts.
  GetNamedListRegistry().Add(title != nullptr ? title : "", this, 0);
  DeleteObjects();
  m_folder = folder != nullptr ? folder : "";
  const std::vector<std::string> found = search.Collect(m_folder.GetText());
  std::vector<const char*> names;
  names.reserve(found.size());
  for (const std::string& name : found) {
    names.push_back(name.c_str());
  }
  // Set before SetEntries, because ResetTable there passes the flag to the base list. The pointers
  // in names refer to the strings in found, which stay alive until SetEntries has copied them.
  m_sorted = true;
  SetEntries(names.data(), static_cast<int>(names.size()));
  m_nameTree = std::make_unique<CNameTree>(*this);
  return m_entryCount;
}

const char* CIndexedResourceTable::GetTitle() const
{
  return m_title.GetText()[0] != '\0' ? m_title.GetText() : nullptr;
}

// Needs a valid index, which GetEntry sees to. A failed load leaves the object null and the
// loading flag cleared, so the next request tries again.
CPersistentObject* CIndexedResourceTable::LoadEntry(int index)
{
  CIndexedResourceEntry& entry = m_entries[index];
  if (entry.loading || entry.object)
    return entry.object;
  // Marks the entry so that a request for it from within Load gets null instead of starting the
  // same load again.
  entry.loading = true;
  char path[512];
  if (!JoinPath(path, sizeof path, m_folder.GetText(), entry.name)) {
    entry.loading = false;
    return nullptr;
  }
  // The entry name may itself hold folders, so the path is split at its last separator of either
  // kind: "Sounds/Birds/crow.wav" becomes the folder "Sounds/Birds" and the file "crow.wav".
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* split = (backslash && (!slash || backslash > slash)) ? backslash : slash;
  char folder[512] = "";
  const char* file = path;
  if (split) {
    std::memcpy(folder, path, static_cast<size_t>(split - path));
    folder[split - path] = '\0';
    file = split + 1;
  }
  CPersistentObject* loaded = Load(folder, file, &m_entries[index].object);
  // Load may have changed the table, so the entry is found again by index instead of through the
  // earlier reference, and nothing is stored if the index no longer exists.
  if (index < m_entryCount) {
    m_entries[index].object = loaded;
    m_entries[index].loading = false;
  }
  return loaded;
}

CPersistentObject* CIndexedResourceTable::GetEntry(int index)
{
  if (m_entryCount == 0)
    return nullptr;
  // An index out of range falls back to the first entry: with 3 entries, index 7 gives entry 0.
  if (index < 0 || index >= m_entryCount)
    index = 0;
  if (m_entries[index].loading)
    return nullptr;
  return LoadEntry(index);
}

bool CIndexedResourceTable::IsItemLoaded(int index) const
{
  return index >= 0 && index < m_entryCount && m_entries[index].object != nullptr;
}

bool CIndexedResourceTable::IsItemLoading(int index) const
{
  return index >= 0 && index < m_entryCount && m_entries[index].loading;
}

void CIndexedResourceTable::PrepareItem(int index)
{
  CPersistentObject* object = GetEntry(index);
  // Repeats GetEntry's fallback so that the prepared flag belongs to the entry the object came
  // from. For an empty table the object is null and the entries are not touched.
  if (index < 0 || index >= m_entryCount)
    index = 0;
  if (object && !m_entries[index].prepared) {
    // Set before the call, so a nested PrepareItem for the same entry does not run AfterLoad
    // twice.
    m_entries[index].prepared = true;
    object->AfterLoad();
  }
}
