#pragma once
// Small registered classes of the object model itself: a holder of one owned
// layer part, a collection of holders, the abstract root of named values and a
// reference to a user-defined class template (a ".UDC" text object file kept in
// the user-defined class table).

#include "core/IndexedResourceTable.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CObjectHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CObjectHolder)
public:
  TObjectPtr<CPersistentObject> m_object;
};

class CObjectCollection : public CPersistentObject
{
  DECLARE_PERSISTENT(CObjectCollection)
public:
  TObjectArray<CObjectHolder> m_objects;
};

// A value with a name, a maximum and a kind (the index of its name in the
// list it names).
class CNamedValue : public CPersistentObject
{
  DECLARE_PERSISTENT(CNamedValue)
public:
  virtual const char* GetName() const = 0;
  virtual float GetValue() const = 0;
  virtual float GetMaximum() const = 0;
  virtual int GetKind() const = 0;
};

class CUserDefinedClassRef : public CPersistentObject
{
  DECLARE_PERSISTENT(CUserDefinedClassRef)
public:
  // The template object of the referenced entry; null without entries or while
  // the entry loads.
  CPersistentObject* GetDefinitionObject() const;

  int32_t m_definition = 0;
};

// The table of user-defined class templates: loads folder/name.UDC.
class CUserDefinedClassTable : public CIndexedResourceTable
{
public:
  CUserDefinedClassTable() : CIndexedResourceTable(false, "") {}
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
};

// The one table, created on first use with no entries.
CUserDefinedClassTable& UserDefinedClassTable();
