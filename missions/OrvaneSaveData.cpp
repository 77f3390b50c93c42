#include "missions/OrvaneSaveData.h"

#include "ai/control/PlayerAI.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "core/StringUtil.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/TeamMemberState.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/SelectMessage.h"
#include "missions/ClientTeamInfoCreator.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneRules.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"
#include "scripting/LenientEnumProperty.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <climits>

IMPLEMENT_PERSISTENT(COrvaneSaveData, 2.0f, CPersistentObject)

COrvaneSaveData* GameStateOf(CGameContext* game)
{
  CLiveState* state = game != nullptr ? game->GetSaveData() : nullptr;
  return state != nullptr ? &state->GetGameState() : nullptr;
}

namespace
{
CNamedList* MissionList()
{
  return &GetMissionDescriptionTable();
}

template <class Descriptor> Descriptor& PropertyNamed(const char* name)
{
  return SaveDataProperty<Descriptor>(name);
}

CListenerHost* HostOf(CPersistentObject* object)
{
  return dynamic_cast<CListenerHost*>(object);
}

void Listen(CPersistentObject* object, CPersistentObject* listener)
{
  if (CListenerHost* host = HostOf(object)) {
    host->AddListener(listener);
  }
}

void StopListening(CPersistentObject* object, CPersistentObject* listener)
{
  if (CListenerHost* host = HostOf(object)) {
    host->RemoveListener(listener);
  }
}
} // namespace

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
  ResetProperties();
}

COrvaneSaveData::~COrvaneSaveData()
{
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    StopListening(m_currentTeam[i].GetObject(), this);
  }
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    ReleaseNetPlayer(m_netPlayerInfo[i]);
  }
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    StopListening(entry.GetWhoIsMoving(), this);
    ReleaseMarker(entry.GetHandle());
  }
  m_moveList.RemoveAll();
  m_temporaryEntityManager.Clear();
  m_currentObjectives.Reset();
  // The active process goes with the properties, unfinished: finishing
  // would reach into a game that is being taken down.
}

void COrvaneSaveData::AfterLoad()
{
  CPersistentObject::AfterLoad();
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    Listen(m_currentTeam[i].GetObject(), this);
  }
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    COrvaneNetSaveData& record = m_netPlayerInfo[i];
    const CCurrentSelectList& selected = record.GetSelectedList();
    for (std::uint32_t j = 0; j < selected.GetCount(); ++j) {
      Listen(selected.GetEntry(j).GetWhoIsSelectedObject(), this);
    }
    Listen(record.GetCurAlert(), this);
    Listen(record.GetVisionCone(), this);
  }
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    Listen(m_moveList.GetEntry(i).GetWhoIsMoving(), this);
  }
}

void COrvaneSaveData::ReleaseMarker(int handle)
{
  if (handle >= 0 && handle < m_temporaryEntityManager.GetCount()) {
    m_temporaryEntityManager.Release(handle);
  }
}

// Everything the record holds of one player that lives outside it: the
// selection's markers and its listening, the alert and the vision cone.
void COrvaneSaveData::ReleaseNetPlayer(COrvaneNetSaveData& record)
{
  ReleaseSelection(record);
  if (CPersistentObject* cone = record.GetVisionCone()) {
    StopListening(cone, this);
    record.SetVisionCone(nullptr);
    if (auto* part = dynamic_cast<CLayerPart*>(cone)) {
      if (CLayer* layer = part->GetLayer()) {
        layer->RemovePart(part);
      }
    }
    delete cone;
  }
  if (CPersistentObject* alert = record.GetCurAlert()) {
    StopListening(alert, this);
    record.SetCurAlert(nullptr);
  }
}

void COrvaneSaveData::ReleaseSelection(COrvaneNetSaveData& record)
{
  CCurrentSelectList& selected = record.GetSelectedList();
  for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
    CSelectInfo& entry = selected.GetEntry(i);
    ReleaseMarker(entry.GetHandle());
    ReleaseMarker(entry.GetInventoryHandle());
    StopListening(entry.GetWhoIsSelectedObject(), this);
  }
  selected.RemoveAll();
}

// --- Notifications ---

void COrvaneSaveData::HandleNotification(CPersistentObject* sender, const char* text)
{
  if (text != nullptr && sender != nullptr) {
    if (EqualsNoCase(text, "Died") && HandleDied(sender)) {
      return;
    }
    if (EqualsNoCase(text, "Delete") && HandleDelete(sender)) {
      return;
    }
  }
  CPersistentObject::Notify(sender, text);
}

bool COrvaneSaveData::HandleDied(CPersistentObject* sender)
{
  if (auto* character = dynamic_cast<CEntityCharacter*>(sender)) {
    const int player = FindSelectionGroup(sender);
    if (player != -1) {
      SelectMember(character, false, false, player);
      SendSelection(character, false, player);
    }
  }
  const int move = m_moveList.Find(sender);
  if (move != -1) {
    StopListening(sender, this);
    ReleaseMarker(m_moveList.GetEntry(static_cast<std::uint32_t>(move)).GetHandle());
    m_moveList.RemoveAt(static_cast<std::uint32_t>(move));
    return true;
  }
  ForgetAlertOrCone(sender, true);
  return true;
}

bool COrvaneSaveData::HandleDelete(CPersistentObject* sender)
{
  // The sender is going: it is not told and its listener list goes with it.
  const int move = m_moveList.Find(sender);
  if (move != -1) {
    ReleaseMarker(m_moveList.GetEntry(static_cast<std::uint32_t>(move)).GetHandle());
    m_moveList.RemoveAt(static_cast<std::uint32_t>(move));
    return true;
  }
  const int player = FindSelectionGroup(sender);
  if (player != -1) {
    COrvaneNetSaveData& record = *GetNetPlayer(player);
    DropSelectionEntry(record, static_cast<std::uint32_t>(record.GetSelectedList().Find(sender)));
    SendSelection(nullptr, false, player);
    return true;
  }
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    if (m_currentTeam[i].GetObject() == sender) {
      m_currentTeam[i].Set(nullptr);
      return true;
    }
  }
  return ForgetAlertOrCone(sender, false);
}

bool COrvaneSaveData::ForgetAlertOrCone(CPersistentObject* sender, bool stopListening)
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    COrvaneNetSaveData& record = m_netPlayerInfo[i];
    if (record.GetCurAlert() == sender) {
      if (stopListening) {
        StopListening(sender, this);
      }
      record.SetCurAlert(nullptr);
      return true;
    }
    if (record.GetVisionCone() == sender) {
      if (stopListening) {
        StopListening(sender, this);
      }
      record.SetVisionCone(nullptr);
      return true;
    }
  }
  return false;
}

void COrvaneSaveData::DropSelectionEntry(COrvaneNetSaveData& record, std::uint32_t index)
{
  CCurrentSelectList& selected = record.GetSelectedList();
  if (index >= selected.GetCount()) {
    return;
  }
  ReleaseMarker(selected.GetEntry(index).GetHandle());
  ReleaseMarker(selected.GetEntry(index).GetInventoryHandle());
  selected.RemoveAt(index);
}

// --- Team and roster ---

std::vector<CLayerPart*> COrvaneSaveData::GetCurrentTeam() const
{
  std::vector<CLayerPart*> team;
  team.reserve(m_currentTeam.GetCount());
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    team.push_back(dynamic_cast<CLayerPart*>(m_currentTeam[i].GetObject()));
  }
  return team;
}

CLayerPart* COrvaneSaveData::GetCurrentTeamPart(int index) const
{
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_currentTeam.GetCount()) {
    return nullptr;
  }
  return dynamic_cast<CLayerPart*>(m_currentTeam[static_cast<std::uint32_t>(index)].GetObject());
}

void COrvaneSaveData::SetCurrentTeam(std::vector<CLayerPart*> members)
{
  auto& team = PropertyNamed<CArrayProperty>("Current Team");
  for (std::uint32_t i = 0; i < m_currentTeam.GetCount(); ++i) {
    StopListening(m_currentTeam[i].GetObject(), this);
  }
  team.Resize(PropertyTarget(this), 0);
  for (CLayerPart* member : members) {
    static_cast<CObjectRefBase*>(team.AppendElement(PropertyTarget(this)))->Set(member);
    Listen(member, this);
  }
}

void COrvaneSaveData::ResetForNewGame()
{
  auto& roster = PropertyNamed<CArrayProperty>("Roster");
  roster.Resize(PropertyTarget(this), 0);
  CStartingRosterTable& table = GetStartingRosterTable();
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    CPersistentObject* entry = table.GetEntry(i);
    CPersistentObject* clone = entry != nullptr ? entry->Clone() : nullptr;
    if (dynamic_cast<CTeamMemberInfo*>(clone) == nullptr) {
      delete clone;
      continue;
    }
    static_cast<TObjectPtr<CTeamMemberInfo>*>(roster.AppendElement(PropertyTarget(this)))->Reset(clone);
  }
  COrvaneRules* rules = GetGameOrvaneRules();
  m_mission.StartCampaign(rules != nullptr ? rules->GetBanter().GetScreenPlayCount() : 0,
                          rules != nullptr ? rules->GetFirstMapIndex() : 0);
  m_discovery.ResetDiscoveredItems();
  m_discovery.ClearNextMissionItems();
}

CTeamMemberInfo* COrvaneSaveData::GetRosterMember(int index) const
{
  return index >= 0 && index < GetRosterCount() ? m_roster[static_cast<std::uint32_t>(index)].Get() : nullptr;
}

int COrvaneSaveData::GetRosterHeadIcon(int index) const
{
  const CTeamMemberInfo* member = GetRosterMember(index);
  return member != nullptr ? member->GetHeadIcon() : -1;
}

void COrvaneSaveData::CreateClientTeamInfo(int rosterIndex)
{
  // The index comes from a host message on a client: a record for no member
  // of the roster would be one the team bar can never show.
  CTeamMemberInfo* member = GetRosterMember(rosterIndex);
  if (member == nullptr) {
    return;
  }
  if (FClientTeamInfoCreator creator = GetClientTeamInfoCreator()) {
    creator(rosterIndex);
  }
  member->PreloadPortraitResources();
}

bool COrvaneSaveData::IsTeamMemberId(int index) const
{
  for (CLayerPart* part : GetCurrentTeam()) {
    const auto* member = dynamic_cast<const CTeamMemberState*>(part);
    if (member != nullptr && member->GetTeamMemberIndex() == index) {
      return true;
    }
  }
  return false;
}

// --- Players ---

void COrvaneSaveData::AddNetPlayer(int id)
{
  auto& players = PropertyNamed<CObjectArrayProperty>("Net Player Info");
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

bool COrvaneSaveData::IsSelected(const CLayerPart* part, int player) const
{
  if (player == -1) {
    return FindSelectionGroup(part) != -1;
  }
  return IsPlayer(player) && part != nullptr && GetNetPlayer(player)->GetSelectedList().Find(part) != -1;
}

int COrvaneSaveData::GetSelectedCount(int player) const
{
  return IsPlayer(player) ? static_cast<int>(GetNetPlayer(player)->GetSelectedList().GetCount()) : 0;
}

CLayerPart* COrvaneSaveData::GetSelected(int index, int player) const
{
  if (index < 0 || index >= GetSelectedCount(player)) {
    return nullptr;
  }
  return dynamic_cast<CLayerPart*>(
      GetNetPlayer(player)->GetSelectedList().GetEntry(static_cast<std::uint32_t>(index)).GetWhoIsSelectedObject());
}

int COrvaneSaveData::FindSelectionGroup(const CPersistentObject* member) const
{
  if (member == nullptr) {
    return -1;
  }
  for (int player = 0; player < GetNetPlayerCount(); ++player) {
    if (GetNetPlayer(player)->GetSelectedList().Find(member) != -1) {
      return player;
    }
  }
  return -1;
}

void COrvaneSaveData::SelectMember(CLayerPart* part, bool select, bool passThrough, int player)
{
  if (part == nullptr) {
    return;
  }
  if (player == -1) {
    player = FindSelectionGroup(part);
  }
  if (!IsPlayer(player)) {
    return;
  }
  auto* destructable = dynamic_cast<CEntityDestructable*>(part);
  if (destructable == nullptr || destructable->GetHitPoints() <= 0.0f) {
    select = false;
  }
  if (select) {
    if (IsSelected(part, player)) {
      return;
    }
    // A member belongs to one player's selection at a time.
    const int other = FindSelectionGroup(part);
    if (other != -1) {
      SelectMember(part, false, false, other);
      SendSelection(part, false, other);
    }
    CSelectMessage message(true, passThrough);
    part->HandleMessage(message);
    // The message may have changed the selections: append to the list as it is now.
    CCurrentSelectList& selected = GetNetPlayer(player)->GetSelectedList();
    CSelectInfo& entry = selected.GetEntry(selected.Append(part));
    SFloatPair centre;
    part->GetCenter(centre);
    entry.SetHandle(AcquireMarker(m_selectionModel, centre, part, nullptr, false, player));
    // A selected part outside the team (a character taken over) must still
    // leave the selection when it dies or goes.
    part->AddListener(this);
    return;
  }
  CSelectMessage message(false, passThrough);
  part->HandleMessage(message);
  COrvaneNetSaveData& record = *GetNetPlayer(player);
  const int held = record.GetSelectedList().Find(part);
  if (held != -1) {
    DropSelectionEntry(record, static_cast<std::uint32_t>(held));
    part->RemoveListener(this);
  }
}

void COrvaneSaveData::SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player)
{
  SelectMember(part, select, passThrough, player);
  SendSelection(part, passThrough, player);
}

void COrvaneSaveData::SendSelectionTo(int player, CLayerPart* part, bool mark)
{
  COrvaneNetSaveData& record = *GetNetPlayer(player);
  std::uint8_t selected = 0;
  std::uint8_t marked = 0;
  const std::uint32_t positions = std::min<std::uint32_t>(m_currentTeam.GetCount(), 8);
  for (std::uint32_t i = 0; i < positions; ++i) {
    CPersistentObject* member = m_currentTeam[i].GetObject();
    if (member == nullptr || record.GetSelectedList().Find(member) == -1) {
      continue;
    }
    selected = static_cast<std::uint8_t>(selected | (1u << i));
    if (mark && member == part) {
      marked = static_cast<std::uint8_t>(1u << i);
    }
  }
  STeamBarFlags& sent = record.GetSentTeamBarFlags();
  sent.selected = selected;
  sent.marked = marked;
  ++sent.sends;
  if (m_reports != nullptr) {
    m_reports->SendTeamBarFlags(selected, marked, player);
  }
  RefreshMoveStateDisplay(player);
}

void COrvaneSaveData::RefreshMoveStateDisplay(int player)
{
  if (m_reports != nullptr && IsPlayer(player)) {
    m_reports->RefreshMoveStateDisplay(player);
  }
}

void COrvaneSaveData::SendSelection(CLayerPart* part, bool mark, int player)
{
  if (player == -1) {
    for (int each = 0; each < GetNetPlayerCount(); ++each) {
      SendSelectionTo(each, part, mark);
    }
  } else if (IsPlayer(player)) {
    SendSelectionTo(player, part, mark);
  }
}

void COrvaneSaveData::ClearSelection(int player)
{
  if (!IsPlayer(player)) {
    return;
  }
  // Taken out first: a part told of its deselection may select again.
  CCurrentSelectList& selected = GetNetPlayer(player)->GetSelectedList();
  std::vector<CLayerPart*> parts;
  for (std::uint32_t i = 0; i < selected.GetCount(); ++i) {
    ReleaseMarker(selected.GetEntry(i).GetHandle());
    ReleaseMarker(selected.GetEntry(i).GetInventoryHandle());
    parts.push_back(dynamic_cast<CLayerPart*>(selected.GetEntry(i).GetWhoIsSelectedObject()));
  }
  selected.RemoveAll();
  for (CLayerPart* part : parts) {
    if (part == nullptr) {
      continue;
    }
    part->RemoveListener(this);
    CSelectMessage message(false, false);
    part->HandleMessage(message);
  }
}

COrvaneSaveData::STeamBarFlags COrvaneSaveData::GetSentTeamBarFlags(int player) const
{
  return IsPlayer(player) ? GetNetPlayer(player)->GetSentTeamBarFlags() : STeamBarFlags{};
}

// --- Alerts ---

CEntityCharacter* COrvaneSaveData::GetCurrentAlert(int player) const
{
  const COrvaneNetSaveData* record = GetNetPlayer(player);
  return record != nullptr ? dynamic_cast<CEntityCharacter*>(record->GetCurAlert()) : nullptr;
}

void COrvaneSaveData::SetCurrentAlert(CEntityCharacter* character, int player)
{
  if (player == -1) {
    for (int each = 0; each < GetNetPlayerCount(); ++each) {
      SetAlertOf(*GetNetPlayer(each), character);
    }
  } else if (IsPlayer(player)) {
    SetAlertOf(*GetNetPlayer(player), character);
  }
}

void COrvaneSaveData::SetAlertOf(COrvaneNetSaveData& record, CEntityCharacter* character)
{
  // One listening per record that holds the character: each "Died" or
  // "Delete" it sends clears one record.
  StopListening(record.GetCurAlert(), this);
  record.SetCurAlert(character);
  Listen(character, this);
}

// --- Noise and orders ---

void COrvaneSaveData::AddNoise(CLayerPart* source, float radius, float time)
{
  m_noiseManager.AddNoise(source, radius, time);
}

bool COrvaneSaveData::HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const
{
  return m_noiseManager.HearNoise(listener, source, point);
}

void COrvaneSaveData::UpdateListeningDisplay(CFrameInterface* frame) const
{
  if (m_listeningState != 0) {
    DrawNoiseDebugPoints(frame);
  }
}

// --- Leaving play, sessions and missions ---

void COrvaneSaveData::ResetMissionState()
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    COrvaneNetSaveData& record = m_netPlayerInfo[i];
    record.DeleteSelectionGroups();
    // The markers go with the selection: the pool outlives the maps.
    ReleaseSelection(record);
    if (CPersistentObject* alert = record.GetCurAlert()) {
      StopListening(alert, this);
      record.SetCurAlert(nullptr);
    }
  }
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    StopListening(entry.GetWhoIsMoving(), this);
    ReleaseMarker(entry.GetHandle());
  }
  m_moveList.RemoveAll();
  SetCurrentTeam({});
}

std::vector<int> COrvaneSaveData::GetCurrentTeamMembers() const
{
  std::vector<int> members;
  for (std::uint32_t i = 0; i < m_currentTeamMembers.GetCount(); ++i) {
    members.push_back(static_cast<int>(m_currentTeamMembers[i]));
  }
  return members;
}

void COrvaneSaveData::ClearCurrentTeamMembers()
{
  PropertyNamed<CArrayProperty>("Current Team Member").Resize(PropertyTarget(this), 0);
}

void COrvaneSaveData::AddCurrentTeamMember(int rosterIndex)
{
  const std::vector<int> members = GetCurrentTeamMembers();
  if (std::find(members.begin(), members.end(), rosterIndex) != members.end()) {
    return;
  }
  auto& list = PropertyNamed<CArrayProperty>("Current Team Member");
  *static_cast<std::uint32_t*>(list.AppendElement(PropertyTarget(this))) = static_cast<std::uint32_t>(rosterIndex);
}

void COrvaneSaveData::RemoveCurrentTeamMember(int rosterIndex)
{
  std::vector<int> members = GetCurrentTeamMembers();
  members.erase(std::remove(members.begin(), members.end(), rosterIndex), members.end());
  ClearCurrentTeamMembers();
  for (int member : members) {
    AddCurrentTeamMember(member);
  }
}

std::vector<int> COrvaneSaveData::GetInitialTeam() const
{
  std::vector<int> team;
  for (std::uint32_t i = 0; i < m_initialTeam.GetCount(); ++i) {
    team.push_back(static_cast<int>(m_initialTeam[i]));
  }
  return team;
}

void COrvaneSaveData::SetInitialTeam(const std::vector<int>& rosterIndices)
{
  auto& list = PropertyNamed<CArrayProperty>("Initial Team");
  list.Resize(PropertyTarget(this), 0);
  for (int index : rosterIndices) {
    *static_cast<std::uint32_t*>(list.AppendElement(PropertyTarget(this))) = static_cast<std::uint32_t>(index);
  }
}

void COrvaneSaveData::DeleteCurrentTeam()
{
  // Emptied before the members go, so their "Delete" finds nothing here.
  const std::vector<CLayerPart*> members = GetCurrentTeam();
  SetCurrentTeam({});
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    if (*member == nullptr) {
      continue;
    }
    if (CLayer* layer = (*member)->GetLayer()) {
      layer->RemovePart(*member);
    }
    delete *member;
  }
}

void COrvaneSaveData::ClearSession()
{
  for (std::uint32_t i = 0; i < m_netPlayerInfo.GetCount(); ++i) {
    ReleaseNetPlayer(m_netPlayerInfo[i]);
  }
  PropertyNamed<CObjectArrayProperty>("Net Player Info").Resize(PropertyTarget(this), 0);
  PropertyNamed<CArrayProperty>("Initial Team").Resize(PropertyTarget(this), 0);
  DeleteCurrentTeam();
  m_mission.ResetObjectives();
  if (CGameScriptManager* process = m_mission.TakeGameScript()) {
    process->Finish();
  }
  m_highlightDefinitions[0] = nullptr;
  m_highlightDefinitions[1] = nullptr;
}

const CInventoryItemDefinition* COrvaneSaveData::GetHighlightDefinition(int which) const
{
  return which == 0 || which == 1 ? m_highlightDefinitions[which] : nullptr;
}

void COrvaneSaveData::SetHighlightDefinition(int which, const CInventoryItemDefinition* definition)
{
  if (which == 0 || which == 1) {
    m_highlightDefinitions[which] = definition;
  }
}
