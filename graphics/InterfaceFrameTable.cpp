/*
 * Finds interface images by folder and name, loads them on demand and unloads them when their last
 * holder lets go. The holder counts lie in m_holders, indexed like the table's entries and changed
 * by AcquireFrame, ReleaseAt and DeleteObjects. Callers pair an AcquireFrame with a ReleaseFrame
 * or ReleaseAt; plain GetFrame takes no hold. Unloading a single entry goes through UnloadAt,
 * which checks the index and logs.
 */
#include "graphics/InterfaceFrameTable.h"

#include "core/FileHandle.h"
#include "core/RefString.h"
#include "graphics/InterfaceFrame.h"

#include <cstddef>
#include <string>

CInterfaceFrameTable::CInterfaceFrameTable() : CFrameTable(CInterfaceFrame::GetStaticClassInfo(), "") {}

CInterfaceFrameTable::~CInterfaceFrameTable()
{
  // During destruction a virtual call stops at this class, so the override that also clears the
  // counts runs here, while m_holders still exists.
  DeleteObjects();
}

CFrame* CInterfaceFrameTable::GetFrame(const char* folder, const char* name)
{
  CRefString key;
  key.SetPath(folder, name);
  const int index = FindOrFatal(key.GetText());
  return CPersistentFrame::FrameOf(GetEntry(index));
}

int CInterfaceFrameTable::FindLoadedFrame(const CFrame* frame) const
{
  if (frame == nullptr) {
    return -1;
  }
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (CPersistentFrame::FrameOf(GetEntryRecord(i).object) == frame) {
      return i;
    }
  }
  return -1;
}

bool CInterfaceFrameTable::GetDescriptionPath(const CFrame* frame, CRefString& text) const
{
  // Only loaded entries can hold the frame, so nothing needs loading here.
  const int index = FindLoadedFrame(frame);
  if (index < 0) {
    return false;
  }
  text.SetPathExt(GetFolder(), GetEntryRecord(index).name, ".txt");
  return true;
}

bool CInterfaceFrameTable::GetDescriptionPath(CPersistentObject* object, CRefString& text) const
{
  const CFrame* frame = CPersistentFrame::FrameOf(object);
  return frame != nullptr && GetDescriptionPath(frame, text);
}

void CInterfaceFrameTable::UnloadFrame(const CFrame* frame)
{
  UnloadAt(FindLoadedFrame(frame));
}

void CInterfaceFrameTable::UnloadAt(int index)
{
  // The index may be the -1 of FindLoadedFrame, which makes UnloadFrame do nothing for an unknown
  // frame.
  if (index < 0 || index >= GetEntryCount() || IsItemLoading(index)) {
    return;
  }
  const std::string note = std::string("Unloading ") + GetEntryRecord(index).name;
  LogFileAccessNote(note.c_str());
  UnloadEntry(index);
}

void CInterfaceFrameTable::Unload(const char* folder, const char* name)
{
  UnloadFrame(GetFrame(folder, name));
}

int CInterfaceFrameTable::FindName(const char* folder, const char* name) const
{
  CRefString key;
  key.SetPath(folder, name);
  for (int i = 0; i < GetEntryCount(); ++i) {
    const char* entryName = GetEntryRecord(i).name;
    // An empty name ends the search, so entries after it are not compared.
    if (entryName[0] == '\0') {
      break;
    }
    if (CompareNamesNoCase(entryName, key.GetText()) == 0) {
      return i;
    }
  }
  return -1;
}

CFrame* CInterfaceFrameTable::AcquireFrame(const char* folder, const char* name)
{
  CFrame* frame = GetFrame(folder, name);
  if (frame != nullptr) {
    // The frame was fetched just above, so this call serves to add the holder to its entry.
    AcquireFrame(FindName(folder, name));
  }
  return frame;
}

CFrame* CInterfaceFrameTable::AcquireFrame(int index)
{
  if (index < 0 || index >= GetEntryCount()) {
    return nullptr;
  }
  CFrame* frame = CFrameTable::GetFrame(index);
  if (frame == nullptr) {
    return nullptr;
  }
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= m_holders.size()) {
    // Existing counts survive the growth and new slots start at 0; sizing for the whole table at
    // once saves growing again for later entries.
    m_holders.resize(static_cast<std::size_t>(GetEntryCount()), 0);
  }
  ++m_holders[slot];
  return frame;
}

void CInterfaceFrameTable::ReleaseFrame(const CFrame* frame)
{
  ReleaseAt(FindLoadedFrame(frame));
}

void CInterfaceFrameTable::ReleaseAt(int index)
{
  // GetHolderCount answers 0 for an index outside the table or past m_holders, so the access below
  // stays in range.
  if (GetHolderCount(index) <= 0) {
    return;
  }
  // With two holders the first release goes from 2 to 1 and keeps the frame; the second reaches 0
  // and unloads it.
  if (--m_holders[static_cast<std::size_t>(index)] == 0) {
    UnloadAt(index);
  }
}

int CInterfaceFrameTable::GetHolderCount(int index) const
{
  if (index < 0 || index >= GetEntryCount() || static_cast<std::size_t>(index) >= m_holders.size()) {
    return 0;
  }
  return m_holders[static_cast<std::size_t>(index)];
}

void CInterfaceFrameTable::DeleteObjects()
{
  CFrameTable::DeleteObjects();
  m_holders.clear();
}

CPersistentObject* CInterfaceFrameTable::LoadEntry(const char* folder, const char* name,
                                                   CPersistentObject** entryObject)
{
  const std::string note = std::string("Loading ") + folder + "/" + name;
  LogFileAccessNote(note.c_str());
  return CFrameTable::LoadEntry(folder, name, entryObject);
}

CInterfaceFrameTable& GetInterfaceFrameTable()
{
  static CInterfaceFrameTable table;
  return table;
}
