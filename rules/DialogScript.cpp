#include "rules/DialogScript.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/ModelDescriptions.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// A new line of a text is named after at least this many of its words.
constexpr std::size_t kNewNameFirstWords = 4;

// Tab, space, CR and LF: what is cut from the end of an entry's text. The
// length of the text without them.
std::size_t TrimmedLength(const char* text, std::size_t length)
{
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t' || text[length - 1] == '\r' ||
                        text[length - 1] == '\n')) {
    --length;
  }
  return length;
}

#if defined(__SSE2__)
// Bit i set where byte i of the 64 is a CR or an LF.
std::uint64_t LineEndMaskOf64(const char* bytes)
{
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf));
    mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(ends))) << (16 * i);
  }
  return mask;
}
#endif

// Calls cut(line, length) for every line of the bytes: a line ends at CR LF,
// CR or LF, as editors on any system save them. Scripts run to thousands of
// short lines: one search call per line cost more than the plain read of the
// file, so the line ends of 64 bytes are found at once where the processor
// allows.
template <class Cut> void CutLines(const char* bytes, std::size_t count, const Cut& cut)
{
  std::size_t start = 0;
  const auto endLineAt = [&](std::size_t end) {
    if (end < start) {
      return; // the LF of a CR LF, already taken with its CR
    }
    cut(bytes + start, end - start);
    start = end + 1;
    if (bytes[end] == '\r' && start < count && bytes[start] == '\n') {
      ++start;
    }
  };
  std::size_t from = 0;
#if defined(__SSE2__)
  for (; from + 64 <= count; from += 64) {
    for (std::uint64_t mask = LineEndMaskOf64(bytes + from); mask != 0; mask &= mask - 1) {
      endLineAt(from + static_cast<std::size_t>(std::countr_zero(mask)));
    }
  }
#endif
  for (; from < count; ++from) {
    if (bytes[from] == '\r' || bytes[from] == '\n') {
      endLineAt(from);
    }
  }
  if (start < count) {
    cut(bytes + start, count - start);
  }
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

void CDialogScript::DeleteLines()
{
  // Lines added one by one come after those of the last read.
  while (m_lines.size() > m_readLineCount) {
    delete m_lines.back();
    m_lines.pop_back();
  }
  m_lines.clear();
  // The block's lines go last first as well, then the texts they borrowed.
  m_readLines.reset();
  m_readLineCount = 0;
  m_readTexts.reset();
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

bool CDialogScript::Load(const char* path)
{
  DeleteLines();
  m_fileName = path;

  CFileHandle file;
  if (!file.Open(path, kOpenRead | kOpenInMemory)) {
    AddLine("!None", "");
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
    copy.resize(wanted);
    copy.resize(file.Read(copy.data(), static_cast<std::uint32_t>(wanted)));
    bytes = copy.data();
    count = copy.size();
  }

  // The entries are gathered first (names still in the read buffer, texts in
  // one block of the script's), so that every line object comes from one
  // block too. A text takes at most the bytes of the lines it joins with
  // their line ends, and its NUL those of its entry's ':': the file's size
  // and the last line's missing end bound the block.
  struct SEntry {
    const char* name;
    std::size_t nameLength;
    std::size_t textStart;
  };
  std::vector<SEntry> entries;
  auto texts = std::make_unique_for_overwrite<char[]>(count + 2);
  std::size_t used = 0;
  // The entry's text without its trailing blanks, ended by NUL.
  const auto finishText = [&entries, &texts, &used] {
    const std::size_t start = entries.back().textStart;
    used = start + TrimmedLength(texts.get() + start, used - start);
    texts[used++] = '\0';
  };
  // Lines are cut from the whole file rather than through a fixed buffer, so
  // a line of any length stays one line.
  CutLines(bytes, count, [&](const char* line, std::size_t length) {
    if (length >= 2 && line[0] == '/' && line[1] == '/') {
      return;
    }
    if (length >= 1 && line[0] == ':') {
      if (!entries.empty()) {
        finishText();
      }
      entries.push_back({line + 1, length - 1, used});
      return;
    }
    if (!entries.empty()) {
      std::memcpy(texts.get() + used, line, length);
      used += length;
      texts[used++] = '\n';
    }
  });
  if (!entries.empty()) {
    finishText();
  }

  // "!None" first, then the entries in file order. A name is a C string: it
  // ends at a NUL byte, as a text does.
  m_readLines = std::make_unique<CDialogLine[]>(entries.size() + 1);
  m_readLineCount = entries.size() + 1;
  m_readTexts = std::move(texts);
  m_lines.reserve(m_readLineCount);
  CDialogLine& none = m_readLines[0];
  none.m_name = "!None";
  none.m_text.Set("");
  none.m_owner = this;
  m_lines.push_back(&none);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    CDialogLine& line = m_readLines[i + 1];
    const SEntry& entry = entries[i];
    const void* nul = std::memchr(entry.name, '\0', entry.nameLength);
    line.m_name.AssignN(entry.name, nul != nullptr
                                        ? static_cast<std::size_t>(static_cast<const char*>(nul) - entry.name)
                                        : entry.nameLength);
    line.m_text.Borrow(m_readTexts.get() + entry.textStart);
    line.m_owner = this;
    m_lines.push_back(&line);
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
  for (int i = 1; i < GetCount(); ++i) {
    put(":");
    put(m_lines[static_cast<std::size_t>(i)]->GetLineName());
    put("\r\n");
    put(m_lines[static_cast<std::size_t>(i)]->GetText());
    put("\r\n\r\n");
  }
  // A write that fell short is a failed save, not a saved script.
  const bool written = !file.HasWriteFailed();
  return file.Close() && written;
}

CDialogScript* LoadDialogScript(const char* folder, const char* name, CPersistentObject** outScript)
{
  CRefString path;
  path.SetPathExt(folder, name, ".VQX");
  auto* script = new CDialogScript();
  if (outScript != nullptr) {
    *outScript = script;
  }
  CSourceNameScope source(path.GetText());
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

namespace
{

// The text split at blanks (spaces, tabs, line ends), empty words left out.
std::vector<std::string> WordsOf(const std::string& text)
{
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!word.empty()) {
        words.push_back(word);
      }
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) {
    words.push_back(word);
  }
  return words;
}

std::string JoinWords(const std::vector<std::string>& words, std::size_t count)
{
  std::string joined;
  for (std::size_t i = 0; i < count && i < words.size(); ++i) {
    joined += (i == 0 ? "" : " ") + words[i];
  }
  return joined;
}

// The name of a new line for the text: its first 4, 5, 6 ... words while the
// text has more words than that and a line bears the name; then the first
// four words (or the whole text) and the first free number.
std::string NewLineNameFor(CDialogScript& script, const std::string& text)
{
  const std::vector<std::string> words = WordsOf(text);
  std::size_t count = kNewNameFirstWords;
  for (; words.size() > count; ++count) {
    const std::string name = JoinWords(words, count);
    if (script.Find(name.c_str()) < 0) {
      return name;
    }
  }
  const std::string stem = words.empty() ? std::string("Line") : JoinWords(words, kNewNameFirstWords);
  for (int number = 1;; ++number) {
    const std::string name = stem + " " + std::to_string(number);
    if (script.Find(name.c_str()) < 0) {
      return name;
    }
  }
}

} // namespace

void MakeUniqueEntryName(const char* text, const char* scriptName, int* outScript, int* outLine)
{
  CDialogScriptTable& table = GetDialogScriptTable();
  const int scriptIndex = scriptName != nullptr ? table.Find(scriptName) : -1;
  CDialogScript* script = scriptIndex >= 0 ? table.GetScript(scriptIndex) : nullptr;
  if (outScript != nullptr) {
    *outScript = script != nullptr ? scriptIndex : -1;
  }
  if (script == nullptr) {
    if (outLine != nullptr) {
      *outLine = -1;
    }
    return;
  }
  std::string trimmed = text != nullptr ? text : "";
  trimmed.resize(TrimmedLength(trimmed.data(), trimmed.size()));
  trimmed.erase(0, std::min(trimmed.size(), trimmed.find_first_not_of(" \t\r\n")));
  int lineIndex = script->FindText(trimmed.c_str());
  if (lineIndex < 0) {
    lineIndex = script->AddLine(NewLineNameFor(*script, trimmed).c_str(), trimmed.c_str());
    // A script read from an archive is never written over; a write that
    // fails keeps the line for this run.
    const char* file = script->GetFileName();
    if (file != nullptr && file[0] != '\0' && !IsArchiveMember(file)) {
      script->Save();
    }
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
  static CDialogScriptDescriptions descriptions;
  SetModelDescriptions(&descriptions);
  GetNamedListRegistry().Add("Dialog Scripts", GetDialogScriptList(), 0);
  return true;
}

const bool kDialogScriptsRegistered = RegisterDialogScripts();

const bool kDialogScriptsResetAdded = AddEngineStateReset([] { GetDialogScriptTable().RestoreDefaultEntries(); });

} // namespace
