#pragma once
// CDefinitionTable: a definition list whose entries are all of one class,
// read from "<folder>/<name><extension>". A definition always exists: when
// its file is missing it takes its defaults, and a file holding them is
// written when the folder can be written, so that the data shows what can be
// set. The "two reads" kind (categories, damage types) tries a streamed read
// when the whole-file read fails before it falls back to the defaults.

#include "core/IndexedResourceTable.h"
#include "core/RefString.h"

class CPersistentObject;

class CDefinitionTable : public CIndexedResourceTable
{
public:
  // extension with its dot (".txt"); itemClassName: the class every entry is
  // made of (created by name, so that a lower folder can hold a list of a
  // higher folder's class).
  CDefinitionTable(const char* title, const char* folder, const char* extension, const char* itemClassName,
                   bool twoReads);
  ~CDefinitionTable() override;

  // Fills the table from its folder: the "TXT" files, or the ".property"
  // files below "Cache"; answers the entry count.
  int Fill();
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
  const char* GetTitle() const override;
  const char* GetExtension() const { return m_extension.GetText(); }

private:
  const char* m_fixedTitle;
  CRefString m_fixedFolder;
  CRefString m_extension;
  CRefString m_itemClassName;
  bool m_twoReads;
};

// Reads the object from the text file at the path. When the file does not
// open (whole file in memory; with twoReads also streamed), the object takes
// its defaults and they are written to the path when it can be written
// (never into an archive; through a temporary file). Always true: the
// object is usable either way.
bool LoadDefinitionOrWriteDefaults(CPersistentObject& object, const char* path, bool twoReads);
