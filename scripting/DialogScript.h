#pragma once
// Dialog scripts: named lists of lines (a name and a text each), read from
// ".VQX" files through the dialog-script table. A first version holding the
// lists in memory only: reading ".VQX" files comes with the scripting
// subsystem. The table starts with the entries "Dialog Script", the default
// of every description property, and "Model Descriptions", where the legacy
// "Description" key of models puts its texts.

#include "core/IndexedResourceTable.h"
#include "core/PersistentObject.h"

#include <string>
#include <vector>

class CDialogScript : public CPersistentObject, public CDynamicNameList
{
  DECLARE_PERSISTENT(CDialogScript)
public:
  // Appends a line; answers its index.
  int AddLine(const char* name, const char* text);
  // The text of line index; "" out of range.
  const char* GetText(int index) const;
  // The first line whose text equals the text without regard to case; -1 when none.
  int FindText(const char* text) const;

private:
  std::vector<std::string> m_texts;
};

class CDialogScriptTable : public CIndexedResourceTable
{
public:
  CDialogScriptTable();
  ~CDialogScriptTable() override;
  // The two entries the table holds before a folder is read.
  void RestoreDefaultEntries();
  const char* GetTitle() const override
  {
    const char* filled = CIndexedResourceTable::GetTitle();
    return filled != nullptr ? filled : "Dialog Scripts";
  }
  // A new, empty script (the in-memory first version reads no file).
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
  // The script at the index (an index past the end means entry 0), made on
  // first use; null without entries.
  CDialogScript* GetScript(int index);
};

CDialogScriptTable& GetDialogScriptTable();
// The table as the list of choices of "Description Script".
CNamedList* GetDialogScriptList();

// Finds the script of that name in the dialog-script table (outScript, -1
// when absent) and in it the first line whose text equals the text without
// regard to case (outLine); when there is none, adds a line holding the text,
// named from its first words with the first free "%s %d" name. outLine is -1
// when the script is absent.
void MakeUniqueEntryName(const char* text, const char* scriptName, int* outScript, int* outLine);
