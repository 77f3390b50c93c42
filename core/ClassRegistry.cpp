/*
 * Keeps the class infos in one vector and turns names into infos, and infos into new objects.
 * Register appends and clears the sorted flag; Sort orders the vector and sets it. FindExact picks
 * binary or linear search by that flag, so names can be found before and after sorting.
 * CreateObject goes through FindClass and offers a failure to the active load scope first, ending
 * the process only when there is none.
 */
#include "core/ClassRegistry.h"

#include "core/ClassInfo.h"
#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <algorithm>
#include <cstdio>

CClassRegistry& CClassRegistry::Get()
{
  static CClassRegistry registry;
  return registry;
}

CClassRegistry::~CClassRegistry()
{
  for (CClassInfo* info : m_entries)
    delete info;
}

bool CClassRegistry::Register(CClassInfo* classInfo)
{
  if (!classInfo)
    return false;
  int index = -1;
  if (CClassInfo* existing = FindClass(classInfo->GetClassName(), &index)) {
    // Written as a negated greater-than, the test refuses an equal signature, so the first of two
    // equal registrations stays, and it refuses a NaN as well.
    if (existing == classInfo || !(classInfo->GetVersion() > existing->GetVersion()))
      return false;
    RemoveAt(index);
  }
  // Appending breaks the name order that binary search relies on, so lookups scan until the next
  // Sort.
  m_sorted = false;
  m_entries.push_back(classInfo);
  return true;
}

CClassInfo* CClassRegistry::FindExact(const char* name, int* outIndex)
{
  int found = -1;
  if (m_sorted) {
    found = BinarySearch(name, -1);
  } else {
    for (int i = 0; i < GetCount(); ++i) {
      if (CompareNamesNoCase(m_entries[i]->GetClassName(), name) == 0)
        found = i;
    }
  }
  // The vector is ordered by class name at best, so legacy names need a full scan; the last match
  // wins.
  if (found < 0) {
    for (int i = 0; i < GetCount(); ++i) {
      const char* legacy = m_entries[i]->GetLegacyName();
      if (legacy && CompareNamesNoCase(legacy, name) == 0)
        found = i;
    }
  }
  if (outIndex)
    *outIndex = found;
  return found >= 0 ? m_entries[found] : nullptr;
}

CClassInfo* CClassRegistry::FindClass(const char* name, int* outIndex)
{
  if (outIndex)
    *outIndex = -1;
  if (!name)
    return nullptr;
  if (CClassInfo* info = FindExact(name, outIndex))
    return info;
  if (name[0] == 'C')
    return nullptr;
  // Class names have at most 98 characters, so "C" and the name fit 100 bytes.
  char withPrefix[100];
  const int length = std::snprintf(withPrefix, sizeof withPrefix, "C%s", name);
  // snprintf returns the length it wanted to write: 98 characters plus "C" give 99 and fit, while
  // 99 give 100 and are refused instead of being looked up cut short.
  if (length < 0 || length >= static_cast<int>(sizeof withPrefix))
    return nullptr;
  return FindExact(withPrefix, outIndex);
}

CPersistentObject* CClassRegistry::CreateObject(const char* name)
{
  CClassInfo* info = FindClass(name);
  if (info && !info->IsAbstract()) {
    if (CPersistentObject* object = info->Create())
      return object;
  }
  CRefString message;
  // The name comes from a file: only a bounded, printable quote of it is shown.
  message.AppendFormat("Tried to new an unknown ClassType, or \"%s\" is an ABC class.",
                       QuoteContent(name ? name : "").c_str());
  if (CurrentSourceName.IsEmpty())
    message += "  Problem originates in an unknown location.";
  else
    message.AppendFormat("  Problem may be in \"%s\"", CurrentSourceName.GetText());
  if (CContentLoadScope::Absorb("FATAL ERROR!", message.GetText()))
    return nullptr;
  FatalError("FATAL ERROR!", message.GetText());
}

void CClassRegistry::Sort()
{
  if (m_entries.size() >= 2) {
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const CClassInfo* a, const CClassInfo* b) {
      return CompareNamesNoCase(a->GetClassName(), b->GetClassName()) < 0;
    });
  }
  m_sorted = true;
}

void CClassRegistry::RemoveAt(int index)
{
  // Erasing keeps the order of the remaining entries, so the sorted flag stays valid.
  if (index >= 0 && index < GetCount())
    m_entries.erase(m_entries.begin() + index);
}

CClassInfo* CClassRegistry::GetClassInfo(int index) const
{
  return (index >= 0 && index < GetCount()) ? m_entries[index] : nullptr;
}

const char* CClassRegistry::GetClassName(int index) const
{
  return (index >= 0 && index < GetCount()) ? m_entries[index]->GetClassName() : nullptr;
}

bool RegisterClassInfo(CClassInfo* (*getter)())
{
  return CClassRegistry::Get().Register(getter());
}
