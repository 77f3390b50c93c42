#include "ui/InterfacePicture.h"

#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"

bool CInterfacePicture::Find(const char* folder, const char* name)
{
  if (GetInterfaceFrameTable().FindName(folder, name) < 0) {
    m_index = -1;
    return false;
  }
  return TakeEntry(folder, name, GetInterfaceFrameTable().GetFrame(folder, name));
}

bool CInterfacePicture::FindOrFatal(const char* folder, const char* name)
{
  return TakeEntry(folder, name, GetInterfaceFrameTable().GetFrame(folder, name));
}

bool CInterfacePicture::TakeEntry(const char* folder, const char* name, CFrame* frame)
{
  m_index = frame != nullptr ? GetInterfaceFrameTable().FindName(folder, name) : -1;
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
    GetInterfaceFrameTable().UnloadAt(m_index);
  }
  m_index = -1;
}
