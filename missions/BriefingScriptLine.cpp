/*
 * Declares the stored settings of one briefing line and keeps its script and text in step. The
 * text is an index that only has meaning within the chosen script, so SetScript, used by the
 * property and by the older keys alike, drops the text to 0. FindLine resolves the pair to a
 * dialog line.
 */
#include "missions/BriefingScriptLine.h"

#include "core/PropertyBuilder.h"
#include "missions/OrvaneFrame.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "scripting/LenientEnumProperty.h"
#include "scripting/dialog/DialogActionBase.h"

IMPLEMENT_PERSISTENT(CBriefingScriptLine, 1.0f, CPersistentObject)

namespace
{
CNamedList* PortraitList()
{
  return &GetCharacterPortraitTable();
}
} // namespace

void CBriefingScriptLine::DeclareProperties(CPropertyBuilder<CBriefingScriptLine>& p)
{
  // The setter clears the text, so a script set after its text loses that text.
  p.EnumOfList("Script", &CBriefingScriptLine::m_script, "Dialog Scripts").Setter(&CBriefingScriptLine::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Text", CFieldAccess::Of(&CBriefingScriptLine::m_text),
                                          CFieldAccess::Of(&CBriefingScriptLine::m_script)));
  p.AddDescriptor(new CLenientEnumProperty("Who is speaking", CFieldAccess::Of(&CBriefingScriptLine::m_speaker),
                                           &PortraitList, nullptr, 0));
  p.Int("Frame to start", &CBriefingScriptLine::m_startFrame, -1);
}

void CBriefingScriptLine::SetScript(int script)
{
  m_script = script;
  m_text = 0;
}

CDialogLine* CBriefingScriptLine::FindLine() const
{
  return FindDialogLine(m_script, m_text);
}

void CBriefingScriptLine::SetLegacyScript(int script)
{
  SetScript(script);
  m_legacyScript = true;
}

void CBriefingScriptLine::CopyPropertiesFrom(const CPersistentObject& other)
{
  CPersistentObject::CopyPropertiesFrom(other);
  if (const auto* line = dynamic_cast<const CBriefingScriptLine*>(&other)) {
    // The mark is not a declared property, so it is copied by hand. Without it, a copy placed last
    // by AddLine would have its script overwritten by the next AddLegacyScript.
    m_legacyScript = line->m_legacyScript;
  }
}
