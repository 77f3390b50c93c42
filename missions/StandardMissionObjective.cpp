/*
 * Takes an objective's text from a dialog script by a pair of indices, the script and a line
 * within it, and sends it as an objective line message. The line index means something only
 * together with its script, so SetScript clears the line, and a text read from an older file sets
 * both indices or neither.
 */
#include "missions/StandardMissionObjective.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "net/ObjectiveLineMessage.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/DialogActionBase.h"

IMPLEMENT_PERSISTENT(CStandardMissionObjective, 2.0f, CMissionObjective)

void CStandardMissionObjective::DeclareProperties(CPropertyBuilder<CStandardMissionObjective>& p)
{
  p.EnumOfList("Objective Script", &CStandardMissionObjective::m_script, "Dialog Scripts", "Dialog Script")
      .Setter(&CStandardMissionObjective::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Objective Line", CFieldAccess::Of(&CStandardMissionObjective::m_line),
                                          CFieldAccess::Of(&CStandardMissionObjective::m_script)));
}

void CStandardMissionObjective::SetScript(int script)
{
  m_script = script;
  m_line = 0;
}

const char* CStandardMissionObjective::GetLineText() const
{
  const CDialogLine* line = FindDialogLine(m_script, m_line);
  return line != nullptr ? line->GetText() : "";
}

const char* CStandardMissionObjective::GetText()
{
  return GetLineText();
}

void CStandardMissionObjective::SendLine(CNetPacket& packet, bool clearFirst)
{
  // Goes through the virtual GetText, so a derived class that overrides it also changes the text
  // sent.
  CObjectiveLineMessage::GetInstance().Write(packet, GetText(), MakeLineFlags(clearFirst));
}

void CStandardMissionObjective::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (!EqualsNoCase(key, "Text")) {
    CMissionObjective::ReadUnknownKey(key, value, file);
    return;
  }
  // -1 stands for no entry: unless both indices come back as 0 or more, the objective keeps the
  // script and line it had.
  int script = -1;
  int line = -1;
  MakeUniqueEntryName(value, "Mission Objectives", &script, &line);
  if (script >= 0 && line >= 0) {
    m_script = script;
    m_line = line;
  }
}
