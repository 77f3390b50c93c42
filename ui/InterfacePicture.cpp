#include "ui/InterfacePicture.h"

#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"

bool CInterfacePicture::Find(const char* folder, const char* name)
{
  const int index = GetInterfaceFrameTable().FindName(folder, name);
  return Hold(index >= 0 && GetInterfaceFrameTable().AcquireFrame(index) != nullptr ? index : -1);
}

bool CInterfacePicture::FindOrFatal(const char* folder, const char* name)
{
  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  return Hold(table.AcquireFrame(folder, name) != nullptr ? table.FindName(folder, name) : -1);
}

bool CInterfacePicture::Hold(int index)
{
  // The new entry is held before the old one is let go, so finding the same
  // picture again does not unload and load it.
  Release();
  m_index = index;
  return m_index >= 0;
}

CFrame* CInterfacePicture::Get() const
{
  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  // The table may have been given other entries since (a new game's data).
  if (m_index < 0 || m_index >= table.GetEntryCount()) {
    return nullptr;
  }
  return table.CFrameTable::GetFrame(m_index);
}

void CInterfacePicture::Release()
{
  if (m_index >= 0) {
    GetInterfaceFrameTable().ReleaseAt(m_index);
  }
  m_index = -1;
}
