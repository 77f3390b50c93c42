/*
 * Holds the live game state together: it declares the fields as saved properties, reacts when
 * parts it refers to die or go, and runs the operations that touch several roles at once. The
 * roles work by reference on the fields declared here, and lists are resized through their
 * property descriptors. Listening ties the methods together: AfterLoad restores it, Notify acts on
 * what is heard, and the destructor, ResetMissionState and ClearSession let go again. Records are
 * released before they are dropped, because the handles of their markers are read from them.
 */
#include "missions/OrvaneSaveData.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneRules.h"
#include "missions/TeamMemberInfo.h"
#include "scripting/LenientEnumProperty.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT(COrvaneSaveData, 2.0f, CPersistentObject)

COrvaneSaveData* GameStateOf(CGameContext* game)
{
  CLiveState* state = game != nullptr ? game->GetSaveData() : nullptr;
  return state != nullptr ? &state->GetGameState() : nullptr;
}

void ListenTo(CPersistentObject* object, CPersistentObject* listener)
{
  // A null object fails the cast as well, so callers may pass a reference that no longer resolves.
  if (auto* host = dynamic_cast<CListenerHost*>(object)) {
    host->AddListener(listener);
  }
}

void StopListeningTo(CPersistentObject* object, CPersistentObject* listener)
{
  if (auto* host = dynamic_cast<CListenerHost*>(object)) {
    host->RemoveListener(listener);
  }
}

namespace
{
CNamedList* MissionList()
{
  return &GetMissionDescriptionTable();
}

// Descriptor has to match the kind the property was declared with, since the lookup casts without
// a check: CObjectArrayProperty for "Net Player Info", CArrayProperty for "Initial Team".
template <class Descriptor> Descriptor& PropertyNamed(const char* name)
{
  return SaveDataProperty<Descriptor>(name);
}

// The markers run only where the world is decided.
bool IsHostMachine()
{
  CLayerGame* game = GetLayerGame();
  // Without a game layer there is no host to leave the work to, so the state does it itself.
  return game == nullptr || game->IsHost();
}

// A part the state holds died: it leaves its selection, and its move entry
// or else the alert or vision cone it is ends.
bool ForgetDead(COrvaneSaveData& state, CPersistentObject* sender)
{
  // The selection is cleared whatever else holds the sender. The move list and the alert or cone
  // are alternatives: the second is tried when the first had no entry.
  state.GetSelections().DeselectDead(sender);
  if (!state.GetOrders().ForgetMover(sender, true)) {
    state.GetAlertsAndVision().ForgetAlertOrCone(sender, true);
  }
  // The event counts as handled even if nothing held the sender, so Notify does not pass it on to
  // the base.
  return true;
}

// A part the state holds is going: it is not told and its listener list
// goes with it. The first record that holds it forgets it.
bool ForgetGoing(COrvaneSaveData& state, CPersistentObject* sender)
{
  // If none of the four held the sender the result is false, and Notify hands the event to the
  // base.
  return state.GetOrders().ForgetMover(sender, false) || state.GetSelections().DropGoingPart(sender) ||
         state.GetTeam().ForgetGoingMember(sender) || state.GetAlertsAndVision().ForgetAlertOrCone(sender, false);
}
} // namespace

// The names are lookup keys too: SaveDataProperty finds a list by its name in order to resize it,
// so a property renamed here must be renamed in those lookups as well.
void COrvaneSaveData::DeclareProperties(CPropertyBuilder<COrvaneSaveData>& p)
{
  using C = COrvaneSaveData;
  // The squad-member class sits above the live state: any layer part.
  p.Array("Current Team", &C::m_currentTeam,
          ObjectRefElement("Current Team/Team Member", CLayerPart::GetStaticClassInfo()), nullptr, true);
  p.Array("Roster", &C::m_roster, ObjectElement("Roster/Roster", CTeamMemberInfo::GetStaticClassInfo()), nullptr, true);
  p.Embedded("Info String", &C::m_infoString);
  p.Unsigned("Info Icon", &C::m_infoIcon, 0);
  p.Float("Info Time", &C::m_infoTime, 0.0f).Unit("Seconds");
  p.String("Omnivex String", &C::m_omnivexString, "");
  p.Embedded("Noise Manager", &C::m_noiseManager);
  p.Byte("Listening State", &C::m_listeningState, 0);
  p.Float("Mission Time", &C::m_missionTime, 0.0f).Unit("Seconds");
  // Entry 0 is written as no name while the mission table is empty; no name
  // reads back as entry 0.
  p.AddDescriptor(
      new CLenientEnumProperty("Current Mission", CFieldAccess::Of(&C::m_currentMission), &MissionList, nullptr, 0));
  p.AddDescriptor(
      new CLenientEnumProperty("Next Mission", CFieldAccess::Of(&C::m_nextMission), &MissionList, nullptr, 0));
  p.Object("Current Objectives", &C::m_currentObjectives, CMissionObjectiveManager::GetStaticClassInfo());
  p.Array("Discovered Items/Discovered Items", &C::m_discoveredItems, ByteElement("Is Discovered"));
  p.Array("Next Mission Items/Next Mission Items", &C::m_nextMissionItems, UnsignedElement("Discover Next Briefing"),
          nullptr, true);
  p.Array("Initial Team/Initial Team", &C::m_initialTeam, UnsignedElement("Initial Team"), nullptr, true);
  p.Array("Current Team/Current Team Member", &C::m_currentTeamMembers, UnsignedElement("Current Team Member"), nullptr,
          true);
  p.ObjectArray("Net Player Info", &C::m_netPlayerInfo, true);
  p.Embedded("Move List", &C::m_moveList);
  p.Embedded("Temporary Entity Manager", &C::m_temporaryEntityManager);
  p.Object("Debug/Game Script", &C::m_gameScript, CGameScriptManager::GetStaticClassInfo(), nullptr, 3);
  p.Array("Banter Used", &C::m_banterUsed, ByteElement("Banter Used"), nullptr, true);
  p.Double("Simulation Time", &C::m_simulationTime, 0.0).Unit("Seconds");
  p.Int("Score", &C::m_score, 0);
}

COrvaneSaveData::COrvaneSaveData()
{
  // The member initialisers have run by now, so the roles already refer to these fields when the
  // declared defaults are put into them.
  ResetProperties();
}

// The body runs while every field still exists, which the roles need in order to let go.
// Selections and move orders give up their markers before the entity manager that holds the
// markers is cleared.
COrvaneSaveData::~COrvaneSaveData()
{
  m_team.StopListening();
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    ReleaseNetPlayer(m_netPlayerInfo[i]);
  }
  m_orders.EndAll();
  m_temporaryEntityManager.Clear();
  m_currentObjectives.Reset();
  // The active process goes with the properties, unfinished: finishing
  // would reach into a game that is being taken down.
}

void COrvaneSaveData::AfterLoad()
{
  CPersistentObject::AfterLoad();
  m_team.ListenAgain();
  m_selections.ListenAgain();
  m_alertsAndVision.ListenAgain();
  m_orders.ListenAgain();
}

// Everything the record holds of one player that lives outside it: the
// selection's markers and its listening, the alert and the vision cone.
void COrvaneSaveData::ReleaseNetPlayer(COrvaneNetSaveData& record)
{
  m_selections.ReleaseSelection(record);
  m_alertsAndVision.Release(record);
}

// --- Notifications ---

void COrvaneSaveData::Notify(CPersistentObject* sender, const char* text)
{
  if (text != nullptr && sender != nullptr) {
    // Case does not matter in the text. A helper that returns true ends the event here; a null
    // text or sender goes straight to the base.
    if (EqualsNoCase(text, "Died") && ForgetDead(*this, sender)) {
      return;
    }
    if (EqualsNoCase(text, "Delete") && ForgetGoing(*this, sender)) {
      return;
    }
  }
  CPersistentObject::Notify(sender, text);
}

// --- A new game, the step ---

void COrvaneSaveData::ResetForNewGame()
{
  m_team.ResetRoster();
  COrvaneRules* rules = GetGameOrvaneRules();
  m_mission.StartCampaign(rules != nullptr ? rules->GetBanter().GetScreenPlayCount() : 0,
                          rules != nullptr ? rules->GetFirstMapIndex() : 0);
  m_discovery.ResetDiscoveredItems();
  m_discovery.ClearNextMissionItems();
}

void COrvaneSaveData::Update(float step, bool controlsLocked)
{
  const CGameApplication* application = GetApplication();
  // With no application object the clock and the noises run as if the game were not paused.
  if (application == nullptr || !application->IsPaused()) {
    m_mission.AdvanceClock(step);
    m_noise.Advance(step);
  }
  // The control lock alone holds the texts back, so they go on advancing while the game is paused.
  if (!controlsLocked) {
    m_texts.Advance(step);
  }
  if (!IsHostMachine()) {
    return;
  }
  m_temporaryEntityManager.Animate(step);
  m_selections.UpdateMarkers();
  m_orders.UpdateMarkers(step);
}

bool COrvaneSaveData::DoDialogLinesCountDown() const
{
  const CGameApplication* application = GetApplication();
  const bool paused = application != nullptr && application->IsPaused();
  // The one combination that gives false is a paused game without a game script.
  return !paused || m_mission.GetGameScript() != nullptr;
}

// --- Players ---

void COrvaneSaveData::AddNetPlayer(int id)
{
  auto& players = PropertyNamed<CObjectArrayProperty>("Net Player Info");
  // The old count is the new record's position: with two records, index is 2 and the list grows to
  // three. The id is a separate value, stored in the record and in its select list;
  // RemoveNetPlayer searches by id, GetNetPlayer by position.
  const std::uint32_t index = m_netPlayerInfo.GetCount();
  players.Resize(PropertyTarget(this), index + 1);
  m_netPlayerInfo[index].SetPlayerId(id);
  m_netPlayerInfo[index].GetSelectedList().SetPlayerId(static_cast<std::uint32_t>(id));
}

void COrvaneSaveData::RemoveNetPlayer(int id)
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    if (m_netPlayerInfo[i].GetPlayerId() == id) {
      ReleaseNetPlayer(m_netPlayerInfo[i]);
      // Passing i takes out that record instead of the last one, so later players move down: with
      // three records, removing position 0 turns players 1 and 2 into 0 and 1.
      PropertyNamed<CObjectArrayProperty>("Net Player Info")
          .Resize(PropertyTarget(this), m_netPlayerInfo.GetCount() - 1, static_cast<int>(i));
      return;
    }
  }
}

COrvaneNetSaveData* COrvaneSaveData::GetNetPlayer(int player) const
{
  return IsPlayer(player) ? &m_netPlayerInfo[static_cast<std::uint32_t>(player)] : nullptr;
}

// --- Leaving play, sessions and missions ---

void COrvaneSaveData::ResetMissionState()
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    COrvaneNetSaveData& record = m_netPlayerInfo[i];
    // The records themselves stay, since the players go on to the next map; their groups and
    // selections are emptied.
    record.DeleteSelectionGroups();
    // The markers go with the selection: the pool outlives the maps.
    m_selections.ReleaseSelection(record);
  }
  m_alertsAndVision.ForgetAlerts();
  m_orders.EndAll();
  m_team.SetCurrentTeam({});
}

void COrvaneSaveData::ClearSession()
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    ReleaseNetPlayer(m_netPlayerInfo[i]);
  }
  PropertyNamed<CObjectArrayProperty>("Net Player Info").Resize(PropertyTarget(this), 0);
  PropertyNamed<CArrayProperty>("Initial Team").Resize(PropertyTarget(this), 0);
  m_team.DeleteCurrentTeam();
  m_mission.ResetObjectives();
  // A session's end finishes the process, where the destructor drops it unfinished.
  if (CGameScriptManager* process = m_mission.TakeGameScript()) {
    process->Finish();
  }
  m_markers.SetHighlightDefinition(0, nullptr);
  m_markers.SetHighlightDefinition(1, nullptr);
}
