/*
 * Keeps the lines of a briefing in order and walks a cursor over them. Lines arrive whole through
 * AddLine or are pieced together from older keys: AddLegacyScript opens a line and AddLegacyLine
 * fills in its text, so the order of those calls decides which line a name joins.
 */
#include "missions/BriefingScript.h"

#include "core/PropertyBuilder.h"
#include "rules/DialogScript.h"

IMPLEMENT_PERSISTENT(CBriefingScript, 1.0f, CPersistentObject)

void CBriefingScript::DeclareProperties(CPropertyBuilder<CBriefingScript>& p)
{
  p.ObjectArray("Script", &CBriefingScript::m_lines, true);
}

namespace
{
CObjectArrayProperty& LinesDescriptor()
{
  // The array grows through its property descriptor, looked up once by the name declared above;
  // the two names must stay the same.
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CBriefingScript::GetStaticClassInfo()->FindProperty("Script"));
  return *descriptor;
}
} // namespace

CBriefingScriptLine* CBriefingScript::GetLine(int index) const
{
  return index >= 0 && index < GetLineCount() ? &m_lines[static_cast<std::uint32_t>(index)] : nullptr;
}

bool CBriefingScript::Rewind()
{
  m_cursor = 0;
  return GetLineCount() > 0;
}

bool CBriefingScript::Advance()
{
  // The cursor stops one past the last line: with 2 lines it goes 0, 1, 2 and stays at 2, where
  // GetCurrentLine gives null.
  if (m_cursor < GetLineCount()) {
    ++m_cursor;
  }
  return m_cursor < GetLineCount();
}

CBriefingScriptLine* CBriefingScript::AppendLine()
{
  const std::uint32_t index = m_lines.GetCount();
  LinesDescriptor().Resize(PropertyTarget(this), index + 1);
  return &m_lines[index];
}

int CBriefingScript::AddLine(const CBriefingScriptLine& line)
{
  AppendLine()->CopyPropertiesFrom(line);
  return GetLineCount() - 1;
}

void CBriefingScript::AddLegacyScript(const char* scriptName)
{
  const int script = GetDialogScriptTable().FindOrFatal(scriptName);
  CBriefingScriptLine* last = GetLine(GetLineCount() - 1);
  // A last line without the legacy mark is reused, and its script is overwritten.
  if (last == nullptr || last->HasLegacyScript()) {
    last = AppendLine();
  }
  last->SetLegacyScript(script);
}

void CBriefingScript::AddLegacyLine(const char* lineName)
{
  CBriefingScriptLine* last = GetLine(GetLineCount() - 1);
  // Text 0 counts as not chosen yet.
  if (last == nullptr || last->GetText() != 0) {
    last = AppendLine();
  }
  // A script that is being read right now has no lines to choose from yet;
  // the line then stays "!None".
  if (CDialogScript* script = GetDialogScriptTable().GetScript(last->GetScript())) {
    last->SetText(script->FindOrFatal(lineName));
  }
}
