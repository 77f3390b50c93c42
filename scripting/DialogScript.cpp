#include "scripting/DialogScript.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/ModelDescriptions.h"

#include <cctype>
#include <cstdio>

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
    if (word.empty()) {
      continue;
    }
    if (stem.size() + word.size() + 1 > kNameStemLength) {
      break;
    }
    stem += stem.empty() ? "" : " ";
    stem += word;
    ++words;
  }
  return stem.empty() ? "Line" : stem;
}

} // namespace

IMPLEMENT_PERSISTENT(CDialogScript, 1.0f, CPersistentObject)

void CDialogScript::DeclareProperties(CPropertyBuilder<CDialogScript>&) {}

int CDialogScript::AddLine(const char* name, const char* text)
{
  m_texts.emplace_back(text != nullptr ? text : "");
  return Add(name, nullptr);
}

const char* CDialogScript::GetText(int index) const
{
  return index >= 0 && index < static_cast<int>(m_texts.size()) ? m_texts[static_cast<std::size_t>(index)].c_str() : "";
}

int CDialogScript::FindText(const char* text) const
{
  for (int i = 0; i < static_cast<int>(m_texts.size()); ++i) {
    if (CompareNamesNoCase(m_texts[static_cast<std::size_t>(i)].c_str(), text) == 0) {
      return i;
    }
  }
  return -1;
}

CDialogScriptTable::CDialogScriptTable() : CIndexedResourceTable(false, "Dialog")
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
}

CDialogScriptTable::~CDialogScriptTable()
{
  DeleteObjects();
}

CPersistentObject* CDialogScriptTable::Load(const char*, const char*, CPersistentObject** entryObject)
{
  auto* script = new CDialogScript();
  if (entryObject != nullptr) {
    *entryObject = script;
  }
  return script;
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
  static CDialogScriptDescriptions descriptions;
  SetModelDescriptions(&descriptions);
  GetNamedListRegistry().Add("Dialog Scripts", GetDialogScriptList(), 0);
  return true;
}

const bool kDialogScriptsRegistered = RegisterDialogScripts();

const bool kDialogScriptsResetAdded = AddEngineStateReset([] { GetDialogScriptTable().RestoreDefaultEntries(); });

} // namespace
