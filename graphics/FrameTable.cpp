/*
 * Fills table entries with frames on demand and keeps track of which frames belong to another
 * table. LoadEntry makes the object, from its text description or else from m_frameClass, and
 * LoadFrameWithCache then gives it pixels from the cache file or the source image. CopyEntry
 * shares a frame by pointer and marks the slot in m_borrowed; the deleting paths consult that
 * flag, so a lender must keep a frame for as long as borrowers use it.
 */
#include "graphics/FrameTable.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/Paths.h"
#include "core/RefString.h"
#include "core/TextObjectFile.h"
#include "graphics/FrameFile.h"
#include "graphics/PersistentFrame.h"

#include <cstdio>
#include <cstring>

namespace
{

// Builds the frame file again from folder/name.tga with the steps and writes
// it to the cache; true when the frame has pixels afterwards.
bool RebuildFrameFile(CFrame& frame, const char* folder, const char* name, const CFrameLoadSteps& steps)
{
  CRefString image;
  image.SetPathExt(folder, name, ".tga");
  if (!FileExists(image.GetText(), 0) || !frame.LoadTGA(image.GetText(), &steps, nullptr, 0)) {
    return false;
  }
  CRefString cachePath;
  // A failed cache write is only logged: the pixels are already in the frame, so the load still
  // counts as a success.
  if (BuildFrameFilePath(cachePath, folder, name, &steps, true) && !frame.SaveFrameFile(cachePath.GetText(), 0)) {
    LogContentProblem(cachePath.GetText(), "cache not written (it is built again at the next start)");
  }
  return true;
}

bool HasSourceImage(const char* folder, const char* name)
{
  CRefString image;
  image.SetPathExt(folder, name, ".tga");
  return FileExists(image.GetText(), 0);
}

} // namespace

bool LoadFrameWithCache(CFrame& frame, const char* folder, const char* name, const CFrameLoadSteps& steps)
{
  // Looked up before the cache is read, because the scope below needs the answer during that read.
  const bool rebuildable = HasSourceImage(folder, name);
  bool read;
  {
    CRebuildableCacheScope scope(rebuildable);
    read = frame.LoadFrameFile(folder, name, &steps, true, 0);
  }
  if (!read && rebuildable) {
    read = RebuildFrameFile(frame, folder, name, steps);
  }
  return read;
}

CFrameTable::CFrameTable(const CClassInfo* frameClass, const char* folder)
    : CIndexedResourceTable(false, folder),
      m_frameClass(frameClass != nullptr ? frameClass : CPersistentFrame::GetStaticClassInfo())
{
}

CFrameTable::~CFrameTable()
{
  // Must run here, while m_borrowed still exists; the base destructor could no longer reach this
  // class's override.
  DeleteObjects();
}

void CFrameTable::SetLoadSteps(const CFrameLoadSteps& steps)
{
  m_loadSteps.Clear();
  steps.CopyTo(m_loadSteps);
  // Stops LoadEntry from putting the default steps in place of these.
  m_loadStepsSet = true;
}

CPersistentObject* CFrameTable::LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject)
{
  CRefString descriptionPath;
  descriptionPath.SetPathExt(folder, name, ".TXT");
  CPersistentObject* object = nullptr;
  bool descriptionDamaged = false;
  CTextObjectFile description;
  if (description.Open(descriptionPath.GetText(), kOpenRead | kOpenInMemory, true)) {
    CSourceNameScope source(descriptionPath.GetText());
    char className[kTextLineSize];
    if (!description.ReadLine(className, sizeof className)) {
      // An unreadable first line is treated as an empty name and so counts as damage.
      className[0] = '\0';
    }
    // The game writes descriptions itself on load, so one that names no class
    // it can make (empty, cut short, damaged) is thrown away like a cache; a
    // registered class that is not a frame leaves the entry empty.
    const CClassInfo* info = CClassRegistry::Get().FindClass(className);
    descriptionDamaged = className[0] == '\0' || info == nullptr || info->IsAbstract();
    if (descriptionDamaged) {
      LogContentProblemF(descriptionPath.GetText(), "description names no class the game can make (\"%s\"); replaced",
                         QuoteContent(className).c_str());
    } else {
      object = CClassRegistry::Get().CreateObject(className);
      // No fallback to m_frameClass here: the entry stays empty and the description file is left
      // as it is.
      if (CPersistentFrame::FrameOf(object) == nullptr) {
        delete object;
        return nullptr;
      }
      if (entryObject != nullptr) {
        *entryObject = object;
      }
      object->LoadFromText(description);
    }
    // Closed before the same path is written or removed further down.
    description.Close();
  }
  // Reached without a description or with a damaged one; the table's own class steps in, with
  // reset properties instead of read ones.
  if (object == nullptr) {
    object = m_frameClass->IsAbstract() ? nullptr : m_frameClass->Create();
    if (CPersistentFrame::FrameOf(object) == nullptr) {
      delete object;
      return nullptr;
    }
    if (entryObject != nullptr) {
      *entryObject = object;
    }
    object->ResetProperties();
  }
  // A frame class with properties keeps its description in the writer's
  // layout (written only when the bytes differ); a plain frame needs none.
  if (object->GetClassInfo() != CPersistentFrame::GetStaticClassInfo()) {
    SaveObjectFile(object, descriptionPath.GetText(), 0);
  } else if (descriptionDamaged) {
    RemoveFile(descriptionPath.GetText(), 0);
  }

  // Defaults are fetched at the first load, so a SetLoadSteps call made before it wins; a later
  // call affects only entries loaded after it.
  if (!m_loadStepsSet) {
    GetDefaultFrameLoadSteps().CopyTo(m_loadSteps);
    m_loadStepsSet = true;
  }
  CFrameLoadSteps steps;
  m_loadSteps.CopyTo(steps);
  // The result is not passed on: the object is returned even when neither file gave it pixels.
  LoadFrameWithCache(*CPersistentFrame::FrameOf(object), folder, name, steps);
  return object;
}

CFrame* CFrameTable::GetFrame(int index)
{
  return CPersistentFrame::FrameOf(GetEntry(index));
}

void CFrameTable::CopyEntry(int index, CFrameTable& other, int otherIndex)
{
  if (index < 0 || index >= GetEntryCount() || other.GetEntryCount() == 0) {
    return;
  }
  if (otherIndex < 0 || otherIndex >= other.GetEntryCount()) {
    otherIndex = 0;
  }
  // Tested after the fallback to entry 0, so copying index 99 of a 10-entry table onto its own
  // entry 0 also stops here. Going on would mark the table's own frame as borrowed, and nobody
  // would delete it.
  if (&other == this && otherIndex == index) {
    return;
  }
  other.LoadEntry(otherIndex);
  const CIndexedResourceEntry& source = other.GetEntryRecord(otherIndex);
  CIndexedResourceEntry& entry = GetMutableEntryRecord(index);
  // The flags grow only when something is borrowed; new slots start as owned.
  if (m_borrowed.size() < static_cast<std::size_t>(GetEntryCount())) {
    m_borrowed.resize(static_cast<std::size_t>(GetEntryCount()), false);
  }
  // The frame this entry held is replaced: deleted when it was the table's own.
  if (entry.object != source.object && !m_borrowed[static_cast<std::size_t>(index)]) {
    delete entry.object;
  }
  entry = source;
  m_borrowed[static_cast<std::size_t>(index)] = source.object != nullptr;
}

void CFrameTable::Resize(int n)
{
  std::vector<const char*> names(static_cast<std::size_t>(n > 0 ? n : 0), "");
  SetEntries(names.data(), n);
  m_borrowed.assign(names.size(), false);
}

void CFrameTable::Clear()
{
  // With every pointer nulled first, the base call below finds no frame to delete and only frees
  // the entries.
  for (int i = 0; i < GetEntryCount(); ++i) {
    GetMutableEntryRecord(i).object = nullptr;
  }
  CIndexedResourceTable::DeleteObjects();
  m_borrowed.clear();
}

void CFrameTable::ForgetBorrowedEntries()
{
  // m_borrowed may be shorter than the table; entries past its end are owned. The flags stay set,
  // so the caller has to clear them.
  for (int i = 0; i < GetEntryCount() && static_cast<std::size_t>(i) < m_borrowed.size(); ++i) {
    if (m_borrowed[static_cast<std::size_t>(i)]) {
      GetMutableEntryRecord(i).object = nullptr;
    }
  }
}

void CFrameTable::UnloadEntry(int index)
{
  if (index < 0 || index >= GetEntryCount() || IsItemLoading(index)) {
    return;
  }
  CIndexedResourceEntry& entry = GetMutableEntryRecord(index);
  const auto slot = static_cast<std::size_t>(index);
  if (slot < m_borrowed.size() && m_borrowed[slot]) {
    m_borrowed[slot] = false; // the lender's frame: only forgotten
  } else {
    delete entry.object;
  }
  entry.object = nullptr;
  entry.prepared = false;
  entry.loading = false;
}

void CFrameTable::DeleteObjects()
{
  // Has to come first, or the base class would delete the lender's frames.
  ForgetBorrowedEntries();
  CIndexedResourceTable::DeleteObjects();
  m_borrowed.clear();
}
