/*
 * Shows a dialog line for each target, preferring the squad member's personal version of it. The
 * action's own line supplies the name to look up; FindPersonalLine searches the script table for
 * that member, and the action's own line is the fallback.
 */
#include "game/actions/CharacterDialogAction.h"

#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/TargetNameProperty.h"
#include "missions/TeamMemberInfo.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/DialogActionBase.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT(CCharacterDialogAction, 1.0f, CInfoDialogAction)

void CCharacterDialogAction::DeclareProperties(CPropertyBuilder<CCharacterDialogAction>& p)
{
  if (CProperty* portrait = p.Find("Who is speaking")) {
    // The portrait is overwritten in ApplyToTarget, so the inherited property loses its flags.
    portrait->SetFlags(0);
  }
  TargetNameProperty(p, "Target", &CCharacterDialogAction::m_target, "$Instigator");
}

bool CCharacterDialogAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

namespace
{
// The member's own line of that name: its script is the table entry named
// like the member's full name. False when either is missing.
bool FindPersonalLine(const CTeamMemberInfo& info, const char* lineName, int& script, int& line)
{
  CRefString fullName;
  info.GetFullName(fullName);
  CDialogScriptTable& table = GetDialogScriptTable();
  script = table.Find(fullName.GetText());
  CDialogScript* personal = script >= 0 ? table.GetScript(script) : nullptr;
  line = personal != nullptr && lineName != nullptr ? personal->FindLineIndex(lineName) : -1;
  // On false, script may still hold a valid index, so callers use both results only on true.
  return line >= 0;
}
} // namespace

bool CCharacterDialogAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  CLayerGame* game = GetLayerGame();
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(target);
  // Any other part gets portrait 0 and falls through to the action's own line.
  if (member == nullptr) {
    m_whoIsSpeaking = 0;
  } else if (const CTeamMemberInfo* info = member->GetTeamMemberData()) {
    m_whoIsSpeaking = info->GetHeadIcon();
    const CDialogLine* own = FindDialogLine(m_script, m_line);
    int script = -1;
    int line = -1;
    if (own != nullptr && FindPersonalLine(*info, own->GetLineName(), script, line)) {
      if (game != nullptr) {
        game->SendDialogLine(script, line, member->GetTeamMemberIndex(), m_whoIsSpeaking, -1);
      }
      return true;
    }
  }
  if (game != nullptr) {
    game->SendDialogLine(m_script, m_line, -1, m_whoIsSpeaking, -1);
  }
  return true;
}
