#pragma once
// Dialog scripts: named lists of lines (a name and a text each), read from
// ".VQX" files through the dialog-script table. A first version holding the
// lists in memory (reading ".VQX" files comes with the scripting subsystem),
// kept in this header so the graphics library links without that subsystem.
// The table starts with the entry "Dialog Script", the default of every
// description property.

#include "core/IndexedResourceTable.h"
#include "core/PropertyBuilder.h"

#include <string>
#include <vector>

class CDialogScript : public CPersistentObject, public CDynamicNameList
{
public:
  static CClassInfo* GetStaticClassInfo()
  {
    static CClassInfo* s_classInfo = nullptr;
    if (!s_classInfo) {
      CClassInfo::Define(&s_classInfo, "CDialogScript", 1.0f, nullptr, sizeof(CDialogScript), false,
                         MakeClassLifetime<CDialogScript>(false), &DeclarePropertiesOf<CDialogScript>);
    }
    return s_classInfo;
  }
  CClassInfo* GetClassInfo() const override { return GetStaticClassInfo(); }
  static void DeclareProperties(CPropertyBuilder<CDialogScript>&) {}

  int AddLine(const char* name, const char* text)
  {
    m_texts.emplace_back(text != nullptr ? text : "");
    return Add(name, nullptr);
  }
  const char* GetText(int index) const
  {
    return index >= 0 && index < static_cast<int>(m_texts.size()) ? m_texts[index].c_str() : "";
  }
  int FindText(const char* text) const
  {
    for (int i = 0; i < static_cast<int>(m_texts.size()); ++i) {
      if (CompareNamesNoCase(m_texts[i].c_str(), text) == 0) {
        return i;
      }
    }
    return -1;
  }

private:
  std::vector<std::string> m_texts;
};

class CDialogScriptTable : public CIndexedResourceTable
{
public:
  CDialogScriptTable() : CIndexedResourceTable(false, "Dialog")
  {
    const char* names[] = {"Dialog Script"};
    SetEntries(names, 1);
  }
  ~CDialogScriptTable() override { DeleteObjects(); }
  const char* GetTitle() const override { return "Dialog Scripts"; }
  CPersistentObject* Load(const char*, const char*, CPersistentObject** entryObject) override
  {
    auto* script = new CDialogScript();
    if (entryObject != nullptr) {
      *entryObject = script;
    }
    return script;
  }
  CDialogScript* GetScript(int index) { return dynamic_cast<CDialogScript*>(GetEntry(index)); }
};

inline CDialogScriptTable& GetDialogScriptTable()
{
  static CDialogScriptTable table;
  return table;
}

inline CNamedList* GetDialogScriptList()
{
  return &GetDialogScriptTable();
}
