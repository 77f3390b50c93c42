/*
 * Holds the ending text as two numbers, a dialog script and a line in it, and resolves them only
 * when the end screen is shown. Older literal texts are turned into the same pair.
 */
#include "missions/actions/MissionOverActionBase.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "missions/actions/MissionGame.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/DialogActionBase.h"

#include <vector>

IMPLEMENT_PERSISTENT_ABSTRACT(CMissionOverActionBase, 1.0f, CAction)

void CMissionOverActionBase::DeclareProperties(CPropertyBuilder<CMissionOverActionBase>& p)
{
  // The script is declared ahead of the text because its setter zeroes m_text: a script set after
  // the text would wipe the chosen line.
  p.EnumOfList("Script", &CMissionOverActionBase::m_script, "Dialog Scripts", "Dialog Script")
      .Setter(&CMissionOverActionBase::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Mission Over Text", CFieldAccess::Of(&CMissionOverActionBase::m_text),
                                          CFieldAccess::Of(&CMissionOverActionBase::m_script)));
}

void CMissionOverActionBase::SetScript(int script)
{
  m_script = script;
  m_text = 0;
}

const char* CMissionOverActionBase::GetOverText() const
{
  const CDialogLine* line = FindDialogLine(m_script, m_text);
  return line != nullptr ? line->GetText() : "";
}

void CMissionOverActionBase::ShowEndScreen(CLayer* layer, CLayerPart* part, bool mode) const
{
  CGameContext* game = FindMissionGame(layer, part);
  if (game == nullptr) {
    return;
  }
  // The empty list with player -1 clears the selection for every player.
  game->SelectListForPlayer({}, -1);
  game->SendMenuText(GetOverText(), mode);
}

void CMissionOverActionBase::FileLegacyText(const char* text)
{
  int script = -1;
  int line = -1;
  MakeUniqueEntryName(text, "Mission Ending Messages", &script, &line);
  // Both numbers must be valid, or the old choice stays. The fields are written directly, as
  // SetScript would reset the line.
  if (script >= 0 && line >= 0) {
    m_script = script;
    m_text = line;
  }
}
