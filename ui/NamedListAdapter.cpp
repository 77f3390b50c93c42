#include "ui/NamedListAdapter.h"

#include "core/NamedList.h"

// Keys come from windows and from data (a remembered selection), so every key
// is checked against the list before it reaches the list.
bool CNamedListAdapter::IsEntry(int key) const
{
  return m_list != nullptr && key >= 0 && key < m_list->GetCount();
}

const char* CNamedListAdapter::GetName(int key) const
{
  if (key == -1) {
    return m_list != nullptr ? m_list->GetTitle() : nullptr;
  }
  return IsEntry(key) ? m_list->GetName(key) : nullptr;
}

int CNamedListAdapter::GetChildCount(int key) const
{
  return key == -1 && m_list != nullptr ? m_list->GetCount() : 0;
}

int CNamedListAdapter::GetChild(int key, int index) const
{
  return key == -1 && IsEntry(index) ? index : -1;
}

bool CNamedListAdapter::IsSelectable(int key) const
{
  if (key == -1) {
    return true; // selecting nothing is always allowed
  }
  return IsEntry(key) && m_list->IsItemSelectable(key);
}
