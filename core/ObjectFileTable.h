#pragma once
// CObjectFileTable: a resource table whose entries are object files of one
// extension; the file's first line names the class. An entry keeps its object
// only when it is of the table's item class (named, so that a table can be
// set up before or without the subsystem that registers the class); any
// other object, or a file that does not read, leaves the entry empty and the
// next request tries again. A file whose text differs from the canonical form
// is written back when it can be.

#include "core/IndexedResourceTable.h"
#include "core/RefString.h"

class CClassInfo;

class CObjectFileTable : public CIndexedResourceTable
{
public:
  // extension with its dot (".STY"); itemClassName: the class the objects
  // must be of or derive from.
  CObjectFileTable(const char* folder, const char* extension, const char* itemClassName);
  ~CObjectFileTable() override;

  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
  // Names the file of one of the table's loaded objects: folder, '/', entry
  // name and extension; false for any other object.
  bool LocateFile(const CPersistentObject* object, CRefString& outPath) const;
  const char* GetExtension() const { return m_extension.GetText(); }

private:
  const CClassInfo* FindItemClass() const;

  CRefString m_extension;
  CRefString m_itemClassName;
};
