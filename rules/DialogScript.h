#pragma once
// Dialog scripts: every text that characters say or the game shows lives in
// ".VQX" files of named lines. A script (CDialogScript) is the list of its
// lines (CDialogLine: a name and a text); index 0 always holds "!None", so a
// "Line" choice of 0 names no line. All scripts under "Levels" are rows of the
// lazily loaded "Dialog Scripts" table; a script is read on first use.
//
// File form: lines end at CR (an LF right after it belongs to the line end);
// "//" starts a comment line, ":" an entry whose name is the rest of the line;
// every other line belongs to the text of the entry above it, joined by LF,
// with the trailing blanks of the whole text removed. Lines before the first
// entry are ignored.

#include "core/IndexedResourceTable.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDialogScript;

class CDialogLine : public CPersistentObject
{
  DECLARE_PERSISTENT(CDialogLine)
public:
  const char* GetLineName() const { return m_name.GetText(); }
  void SetLineName(const char* name) { m_name = name; }
  // Never null.
  const char* GetText() const { return m_text.Get() != nullptr ? m_text.Get() : ""; }
  void SetText(const char* text) { m_text.Set(text); }
  // The script that created the line (not owned); saving an edited line saves it.
  CDialogScript* GetOwnerScript() const { return m_owner; }
  void SetOwnerScript(CDialogScript* owner) { m_owner = owner; }

private:
  // The script's reader fills its lines in place, without the defaults first.
  friend class CDialogScript;

  CRefString m_name;
  COwnedText m_text;
  CDialogScript* m_owner = nullptr;
};

// A script is kept in the table's rows, which hold persistent objects; it has
// no properties of its own and is never written as an object.
class CDialogScript : public CPersistentObject, public CNamedList
{
  DECLARE_PERSISTENT(CDialogScript)
public:
  CDialogScript();
  ~CDialogScript() override;

  const char* GetName(int index) const override;
  int GetCount() const override { return static_cast<int>(m_lines.size()); }
  int AddName(const char* name) override { return AddLine(name); }
  void Clear() override { DeleteLines(); }

  // The line at the index; null outside the list.
  CDialogLine* GetItem(int index) const;
  // Appends a line with the defaults ("New Line", empty text), named when a
  // name is given; answers its index.
  int AddLine(const char* name = nullptr);
  // The same with its text.
  int AddLine(const char* name, const char* text);
  // The text of line index; "" outside the list.
  const char* GetText(int index) const;

  // The first line whose name equals the name exactly (case counts); null / -1.
  CDialogLine* FindLine(const char* name) const;
  int FindLineIndex(const char* name) const;
  // The first line whose text equals the text exactly; -1 when none.
  int FindLineIndexByText(const char* text) const;
  // The same without regard to case: the models' legacy descriptions file
  // their texts so, whatever case the object file used.
  int FindText(const char* text) const;

  // Reads a ".VQX" file, replacing every line. False when the file does not
  // open (the script then holds "!None" alone). Lines of any length are read
  // whole.
  bool Load(const char* path);
  // Writes every line but "!None" with CR LF line ends and an empty line after
  // each entry, and makes the path the script's file. False when the file does
  // not open or a write fails.
  bool SaveAs(const char* path);
  bool Save() { return SaveAs(m_fileName.GetText()); }
  const char* GetFileName() const { return m_fileName.GetText(); }

private:
  // Deletes the lines, last first.
  void DeleteLines();

  std::vector<CDialogLine*> m_lines;
  // The lines a read made, in one block: they are the first of m_lines.
  // Scripts hold thousands of lines, and one object each was most of a read.
  std::unique_ptr<CDialogLine[]> m_readLines;
  std::size_t m_readLineCount = 0;
  // The texts of the read lines, one after another, each ending in NUL: the
  // lines borrow them (a line given a new text owns that one).
  std::unique_ptr<char[]> m_readTexts;
  CRefString m_fileName;
};

// Reads folder + "/" + name + ".VQX" into a new script (no "/" after an empty
// folder), stored into *outScript first when given. The script is answered
// also when the file does not open.
CDialogScript* LoadDialogScript(const char* folder, const char* name, CPersistentObject** outScript);

class CDialogScriptTable : public CIndexedResourceTable
{
public:
  CDialogScriptTable();
  ~CDialogScriptTable() override;
  // The two entries the table holds before a folder is read: "Dialog
  // Script", the default of every script choice, and "Model Descriptions",
  // where the legacy "Description" key of models puts its texts.
  void RestoreDefaultEntries();
  const char* GetTitle() const override
  {
    const char* filled = CIndexedResourceTable::GetTitle();
    return filled != nullptr ? filled : "Dialog Scripts";
  }
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
  // The script at the index (an index past the end means entry 0), read on
  // first use; null without entries or while it is read.
  CDialogScript* GetScript(int index);
};

CDialogScriptTable& GetDialogScriptTable();
// The table as the list of choices of "Description Script".
CNamedList* GetDialogScriptList();

// Keeps a text as a line of the named dialog script and answers its (script,
// line) pair: the text trimmed of blanks, the first line whose text equals it
// without regard to case, else a new line named after the text's first 4, 5,
// 6 ... words (the first name no line bears), or, when the text has no more
// words than that, its first four words and "%d" from 1 up. The script is
// written back to its file unless it came from an archive (a failed write
// keeps the line for the run). Both are -1 when there is no such script.
void MakeUniqueEntryName(const char* text, const char* scriptName, int* outScript, int* outLine);
