/*
 * Sends a script line, by its numbers, and a portrait to the game's dialog window. The line is not
 * looked up here: Execute passes the stored numbers on as they are and answers true even without a
 * game. AfterLoad fetches the portrait ahead of that first showing.
 */
#include "scripting/dialog/InfoDialogAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/FrameTable.h"
#include "kernel/GameContext.h"
#include "missions/CharacterIconTable.h"
#include "rules/DialogLineProperty.h"
#include "scripting/LenientEnumProperty.h"

IMPLEMENT_PERSISTENT(CInfoDialogAction, 3.0f, CAction)

void CInfoDialogAction::DeclareProperties(CPropertyBuilder<CInfoDialogAction>& p)
{
  p.EnumOfList("Script", &CInfoDialogAction::m_script, "Dialog Scripts", "Dialog Script")
      .Setter(&CInfoDialogAction::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Line", CFieldAccess::Of(&CInfoDialogAction::m_line),
                                          CFieldAccess::Of(&CInfoDialogAction::m_script)));
  // The icons are read with the game's interface: before that (tools,
  // tests) the portrait reads and writes as the first entry.
  p.AddDescriptor(new CLenientEnumProperty("Who is speaking", CFieldAccess::Of(&CInfoDialogAction::m_whoIsSpeaking),
                                           &GetCharacterIconList, nullptr, 0));
}

// Clears the line with every change of script, even to the same one, so SetLine has to come after
// it.
void CInfoDialogAction::SetScript(int script)
{
  m_script = script;
  m_line = 0;
}

bool CInfoDialogAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  if (CGameContext* game = FindGameContext(layer, triggerPart)) {
    game->SendDialogLine(m_script, m_line, -1, m_whoIsSpeaking, -1);
  }
  return true;
}

void CInfoDialogAction::AfterLoad()
{
  CFrameTable& icons = GetCharacterIconTable();
  // The range check also covers a table with no entries yet: then even entry 0 is out of range and
  // no frame is asked for.
  if (m_whoIsSpeaking >= 0 && m_whoIsSpeaking < icons.GetEntryCount()) {
    icons.GetFrame(m_whoIsSpeaking);
  }
}
