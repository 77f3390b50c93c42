#pragma once
// CClassRegistry: the class info of every persistent class, for the whole run.
// Content is created by class name through it. Classes register before main
// (unsorted); the application sorts the registry once at start-up and lookups
// use binary search from then on.

#include "core/NamedList.h"

#include <vector>

class CClassInfo;
class CPersistentObject;

class CClassRegistry : public CNamedList
{
public:
  // The one registry, made on first use.
  static CClassRegistry& Get();
  ~CClassRegistry() override;

  // Adds a class info unless one of that name with an equal or greater
  // signature is there; a smaller one is replaced. True when added.
  bool Register(CClassInfo* classInfo);
  // By name (case-insensitive), then by legacy name; a name not beginning with
  // "C" is retried with "C" in front. Null and -1 when none.
  CClassInfo* FindClass(const char* name, int* outIndex = nullptr);
  // A new object of the named class; a name not registered, or an abstract
  // class, is fatal ("FATAL ERROR!").
  CPersistentObject* CreateObject(const char* name);
  // Sorts by name (case-insensitive) and switches lookups to binary search.
  void Sort();
  bool IsSorted() const { return m_sorted; }
  // Removes an entry; the class info itself stays alive (its class points to it).
  void RemoveAt(int index) override;

  CClassInfo* GetClassInfo(int index) const;
  const char* GetClassName(int index) const;
  const char* GetName(int index) const override { return GetClassName(index); }
  int GetCount() const override { return static_cast<int>(m_entries.size()); }

private:
  CClassRegistry() = default;
  CClassInfo* FindExact(const char* name, int* outIndex);

  std::vector<CClassInfo*> m_entries;
  bool m_sorted = false;
};

// Calls the getter (building the class info) and registers the result; static
// initialisers use it so that every class is registered before main.
bool RegisterClassInfo(CClassInfo* (*getter)());
