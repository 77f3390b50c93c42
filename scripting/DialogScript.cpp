/*
 * Reads, searches, extends and writes dialog scripts, text files in which a line starting with ":"
 * names an entry and the lines below it are its text. A script owns its lines, and loading puts an
 * empty "!None" at index 0, so entries from the file start at 1. The global table maps script
 * names to scripts and loads them through LoadDialogScript. Model descriptions reach the same
 * table through a small adapter, which can also file a new text under a generated name.
 * Registration with the engine happens during static initialisation.
 */
#include "scripting/DialogScript.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/ModelDescriptions.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// A line's name is made from at most this many words of its text.
constexpr int kNameWords = 3;
constexpr std::size_t kNameStemLength = 40;

// The first words of the text (letters, digits and the characters between
// them up to the next blank), joined by single spaces; "Line" for a text
// without any.
std::string NameStemOf(const char* text)
{
  std::string stem;
  int words = 0;
  const char* p = text != nullptr ? text : "";
  while (*p != '\0' && words < kNameWords) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) {
      ++p;
    }
    std::string word;
    while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) {
      if (std::isalnum(static_cast<unsigned char>(*p))) {
        word += *p;
      }
      ++p;
    }
    // A word of punctuation alone, such as "--", leaves nothing and does not count towards the
    // three words.
    if (word.empty()) {
      continue;
    }
    // The extra 1 stands for the joining space and is counted for the first word too, so a first
    // word of 40 characters or more gives "Line".
    if (stem.size() + word.size() + 1 > kNameStemLength) {
      break;
    }
    stem += stem.empty() ? "" : " ";
    stem += word;
    ++words;
  }
  return stem.empty() ? "Line" : stem;
}

// Tab, space, CR and LF: what is cut from the end of an entry's text.
void TrimTextEnd(std::string& text)
{
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n')) {
    --end;
  }
  text.resize(end);
}

} // namespace

IMPLEMENT_PERSISTENT(CDialogLine, 1.0f, CPersistentObject)

void CDialogLine::DeclareProperties(CPropertyBuilder<CDialogLine>& p)
{
  p.String("Name", &CDialogLine::m_name, "New Line");
  p.CharString("Text", &CDialogLine::m_text, "");
}

IMPLEMENT_PERSISTENT(CDialogScript, 1.0f, CPersistentObject)

void CDialogScript::DeclareProperties(CPropertyBuilder<CDialogScript>&) {}

CDialogScript::CDialogScript() = default;

CDialogScript::~CDialogScript()
{
  DeleteLines();
}

// Every pointer handed out by GetItem or FindLine is invalid after this; Load calls it as well as
// the destructor.
void CDialogScript::DeleteLines()
{
  while (!m_lines.empty()) {
    delete m_lines.back();
    m_lines.pop_back();
  }
}

const char* CDialogScript::GetName(int index) const
{
  const CDialogLine* line = GetItem(index);
  return line != nullptr ? line->GetLineName() : nullptr;
}

CDialogLine* CDialogScript::GetItem(int index) const
{
  return index >= 0 && index < GetCount() ? m_lines[static_cast<std::size_t>(index)] : nullptr;
}

// The reset gives the line its default name "New Line", which stays when name is null. The
// returned index is that of the line just appended.
int CDialogScript::AddLine(const char* name)
{
  auto* line = new CDialogLine();
  line->ResetProperties();
  if (name != nullptr) {
    line->SetLineName(name);
  }
  line->SetOwnerScript(this);
  m_lines.push_back(line);
  return GetCount() - 1;
}

int CDialogScript::AddLine(const char* name, const char* text)
{
  const int index = AddLine(name);
  m_lines.back()->SetText(text != nullptr ? text : "");
  return index;
}

const char* CDialogScript::GetText(int index) const
{
  const CDialogLine* line = GetItem(index);
  return line != nullptr ? line->GetText() : "";
}

// Names are compared with regard to case, and null is treated as an empty name. With duplicate
// names the first line is found.
int CDialogScript::FindLineIndex(const char* name) const
{
  const char* wanted = name != nullptr ? name : "";
  for (int i = 0; i < GetCount(); ++i) {
    if (std::strcmp(m_lines[static_cast<std::size_t>(i)]->GetLineName(), wanted) == 0) {
      return i;
    }
  }
  return -1;
}

CDialogLine* CDialogScript::FindLine(const char* name) const
{
  // A failed search passes -1 on to GetItem, which answers null.
  return GetItem(FindLineIndex(name));
}

int CDialogScript::FindLineIndexByText(const char* text) const
{
  const char* wanted = text != nullptr ? text : "";
  for (int i = 0; i < GetCount(); ++i) {
    if (std::strcmp(m_lines[static_cast<std::size_t>(i)]->GetText(), wanted) == 0) {
      return i;
    }
  }
  return -1;
}

// Unlike FindLineIndexByText this ignores case, so "Hold on" also finds a line reading "hold on".
int CDialogScript::FindText(const char* text) const
{
  const char* wanted = text != nullptr ? text : "";
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareNamesNoCase(m_lines[static_cast<std::size_t>(i)]->GetText(), wanted) == 0) {
      return i;
    }
  }
  return -1;
}

// The old lines are dropped before the file is opened, so after a failed load the script holds
// just "!None" but already carries the new file name.
bool CDialogScript::Load(const char* path)
{
  DeleteLines();
  AddLine("!None", "");
  m_fileName = path;

  CFileHandle file;
  if (!file.Open(path, kOpenRead | kOpenInMemory)) {
    return false;
  }
  // The file is read into memory on opening: the lines are cut from that
  // buffer in place, and copied first only from a stream that is not in memory.
  const std::int32_t size = file.GetSize();
  const std::size_t wanted = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::string copy;
  const char* bytes =
      wanted > 0 ? reinterpret_cast<const char*>(file.ReadPointer(static_cast<std::uint32_t>(wanted))) : nullptr;
  std::size_t count = bytes != nullptr ? wanted : 0;
  if (bytes == nullptr && wanted > 0) {
    // The second resize cuts the buffer to what Read delivered, so a short read leaves no padding
    // to be parsed as text.
    copy.resize(wanted);
    copy.resize(file.Read(copy.data(), static_cast<std::uint32_t>(wanted)));
    bytes = copy.data();
    count = copy.size();
  }

  // Lines are cut from the whole file rather than through a fixed buffer, so
  // a line of any length stays one line.
  CDialogLine* entry = nullptr;
  std::string text;
  std::size_t start = 0;
  while (start < count) {
    // Lines end at CR, with one LF after it skipped. An LF without a CR stays inside the line,
    // which lets the bare LFs that SaveAs writes within a text survive reloading.
    const void* found = std::memchr(bytes + start, '\r', count - start);
    const std::size_t cr = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : count;
    const char* line = bytes + start;
    const std::size_t length = cr - start;
    // With no CR left, cr equals count, so start passes the end and the loop finishes after this
    // line.
    start = cr + 1;
    if (start < count && bytes[start] == '\n') {
      ++start;
    }

    if (length >= 2 && line[0] == '/' && line[1] == '/') {
      continue;
    }
    // A new name closes the entry before it: ":A", "Hi", "", ":B" stores "Hi" for A, as the blank
    // line is trimmed off the end. The last entry has no successor and is closed after the loop.
    if (length >= 1 && line[0] == ':') {
      if (entry != nullptr) {
        TrimTextEnd(text);
        entry->SetText(text.c_str());
      }
      const std::string name(line + 1, length - 1);
      entry = GetItem(AddLine(name.c_str()));
      text.clear();
      continue;
    }
    // Text ahead of the first ":" line belongs to no entry and is dropped.
    if (entry != nullptr) {
      text.append(line, length);
      text += '\n';
    }
  }
  if (entry != nullptr) {
    TrimTextEnd(text);
    entry->SetText(text.c_str());
  }
  file.Close();
  return true;
}

bool CDialogScript::SaveAs(const char* path)
{
  m_fileName = path;
  CFileHandle file;
  if (!file.Open(m_fileName.GetText(), kOpenCreate | kOpenWrite)) {
    return false;
  }
  const auto put = [&file](const char* text) { file.Write(text, static_cast<std::uint32_t>(std::strlen(text))); };
  // Starts at 1 because Load adds "!None" itself; writing it out would double it on the next load.
  for (int i = 1; i < GetCount(); ++i) {
    put(":");
    put(m_lines[static_cast<std::size_t>(i)]->GetLineName());
    put("\r\n");
    put(m_lines[static_cast<std::size_t>(i)]->GetText());
    put("\r\n\r\n");
  }
  // A write that fell short is a failed save, not a saved script.
  const bool written = !file.HasWriteFailed();
  // Close stands on the left of && so that the file is closed even when a write has failed.
  return file.Close() && written;
}

CDialogScript* LoadDialogScript(const char* folder, const char* name, CPersistentObject** outScript)
{
  CRefString path;
  path.SetPathExt(folder, name, ".VQX");
  auto* script = new CDialogScript();
  // The caller's pointer is set before the file is read, so the script can already be reached
  // through it during loading.
  if (outScript != nullptr) {
    *outScript = script;
  }
  CSourceNameScope source(path.GetText());
  // The result is not used: a missing file still yields a script, holding "!None" alone.
  script->Load(path.GetText());
  return script;
}

CDialogScriptTable::CDialogScriptTable() : CIndexedResourceTable(false, "Levels")
{
  RestoreDefaultEntries();
}

void CDialogScriptTable::RestoreDefaultEntries()
{
  // "Dialog Script" is the built-in default of the models' "Description
  // Script", so it must resolve before any folder is read. The two names are
  // in order, so the table stays sorted after a folder was read into it.
  const char* names[] = {"Dialog Script", "Model Descriptions"};
  SetEntries(names, 2);
  SetFolder("Levels");
}

CDialogScriptTable::~CDialogScriptTable()
{
  DeleteObjects();
}

CPersistentObject* CDialogScriptTable::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  return LoadDialogScript(folder, name, entryObject);
}

CDialogScript* CDialogScriptTable::GetScript(int index)
{
  // Null when the table has no object at the index or one of another class.
  return dynamic_cast<CDialogScript*>(GetEntry(index));
}

CDialogScriptTable& GetDialogScriptTable()
{
  static CDialogScriptTable table;
  return table;
}

CNamedList* GetDialogScriptList()
{
  return &GetDialogScriptTable();
}

// Files a text in a script and reports where it is. A text already there, ignoring case, is
// reused; otherwise "Hold the bridge!" is added as "Hold the bridge 1", or as "Hold the bridge 2"
// if that name is taken. An unknown script gives -1 for both results. The new line exists in
// memory only until the script is saved.
void MakeUniqueEntryName(const char* text, const char* scriptName, int* outScript, int* outLine)
{
  CDialogScriptTable& table = GetDialogScriptTable();
  const int scriptIndex = scriptName != nullptr ? table.Find(scriptName) : -1;
  int lineIndex = -1;
  CDialogScript* script = scriptIndex >= 0 ? table.GetScript(scriptIndex) : nullptr;
  if (script != nullptr) {
    lineIndex = script->FindText(text != nullptr ? text : "");
    if (lineIndex < 0) {
      const std::string stem = NameStemOf(text);
      char name[64];
      for (int n = 1;; ++n) {
        // A stem of up to 40 characters, a space and a ten-digit number fit the 64 bytes, so the
        // number that makes the name unique is never cut off.
        std::snprintf(name, sizeof name, "%s %d", stem.c_str(), n);
        if (script->Find(name) < 0) {
          break;
        }
      }
      lineIndex = script->AddLine(name, text);
    }
  }
  if (outScript != nullptr) {
    *outScript = scriptIndex;
  }
  if (outLine != nullptr) {
    *outLine = lineIndex;
  }
}

namespace
{

// The model descriptions' view of the dialog scripts.
class CDialogScriptDescriptions : public CModelDescriptions
{
public:
  CNamedList* GetScriptLines(int script) override { return GetDialogScriptTable().GetScript(script); }
  const char* GetLineText(int script, int line) override
  {
    CDialogScript* lines = GetDialogScriptTable().GetScript(script);
    return lines != nullptr ? lines->GetText(line) : "";
  }
  void FileText(const char* text, const char* scriptName, int* outScript, int* outLine) override
  {
    MakeUniqueEntryName(text, scriptName, outScript, outLine);
  }
};

bool RegisterDialogScripts()
{
  // The adapter is static because its address is handed over and used after this function returns.
  static CDialogScriptDescriptions descriptions;
  SetModelDescriptions(&descriptions);
  GetNamedListRegistry().Add("Dialog Scripts", GetDialogScriptList(), 0);
  return true;
}

// The initialiser exists for its side effect: it runs the registration before any code asks for
// the list. The table is a function-local static, so it is constructed on demand at that point.
const bool kDialogScriptsRegistered = RegisterDialogScripts();

// An engine reset puts the two built-in names back, replacing the entries a folder had supplied.
const bool kDialogScriptsResetAdded = AddEngineStateReset([] { GetDialogScriptTable().RestoreDefaultEntries(); });

} // namespace
