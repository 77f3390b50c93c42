#include "missions/OrvaneSaveData.h"

#include "ai/control/PlayerAI.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/TeamMemberState.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/SelectMessage.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"
#include "rules/Rules.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <climits>

IMPLEMENT_PERSISTENT(COrvaneSaveData, 1.0f, CPersistentObject)

namespace
{
CArrayProperty& RosterDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Roster"));
  return *descriptor;
}
} // namespace

void COrvaneSaveData::DeclareProperties(CPropertyBuilder<COrvaneSaveData>& p)
{
  p.Array("Roster", &COrvaneSaveData::m_roster, ObjectElement("Roster/Roster", CTeamMemberInfo::GetStaticClassInfo()));
  p.Embedded("Noise Manager", &COrvaneSaveData::m_noiseManager);
  p.Byte("Listening State", &COrvaneSaveData::m_listeningState, 0);
  p.Object("Debug/Game Script", &COrvaneSaveData::m_gameScript, CGameScriptManager::GetStaticClassInfo(), nullptr, 3);
  p.Array("Banter Used", &COrvaneSaveData::m_banterUsed, ByteElement("Banter Used"));
}

void COrvaneSaveData::ResetForNewGame()
{
  CArrayProperty& roster = RosterDescriptor();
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
  // One cleared "banter used" flag per banter screenplay of the rules.
  CLayerGame* game = GetLayerGame();
  CRules* rules = game != nullptr ? game->GetRules() : nullptr;
  ResetBanterFlags(rules != nullptr ? rules->GetBanter().GetScreenPlayCount() : 0);
}

CTeamMemberInfo* COrvaneSaveData::GetRosterMember(int index) const
{
  return index >= 0 && index < GetRosterCount() ? m_roster[static_cast<std::uint32_t>(index)].Get() : nullptr;
}

bool COrvaneSaveData::IsTeamMemberId(int index) const
{
  for (CLayerPart* part : m_currentTeam) {
    const auto* member = dynamic_cast<const CTeamMemberState*>(part);
    if (member != nullptr && member->GetTeamMemberIndex() == index) {
      return true;
    }
  }
  return false;
}

void COrvaneSaveData::GrowBanterFlags(std::uint32_t count)
{
  auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Banter Used"));
  while (m_banterUsed.GetCount() < count) {
    *static_cast<std::uint8_t*>(descriptor->AppendElement(PropertyTarget(this))) = 0;
  }
}

bool COrvaneSaveData::IsBanterUsed(int index)
{
  if (index < 0) {
    return false;
  }
  GrowBanterFlags(static_cast<std::uint32_t>(index) + 1);
  return m_banterUsed[static_cast<std::uint32_t>(index)] != 0;
}

void COrvaneSaveData::SetBanterUsed(int index)
{
  if (index < 0) {
    return;
  }
  GrowBanterFlags(static_cast<std::uint32_t>(index) + 1);
  m_banterUsed[static_cast<std::uint32_t>(index)] = 1;
}

void COrvaneSaveData::ResetBanterFlags(std::uint32_t count)
{
  auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Banter Used"));
  descriptor->Resize(PropertyTarget(this), 0);
  GrowBanterFlags(count);
}

COrvaneSaveData::~COrvaneSaveData()
{
  for (SNetPlayer& record : m_netPlayers) {
    for (CLayerPart* part : record.selected) {
      part->RemoveListener(this);
    }
  }
}

void COrvaneSaveData::AddNetPlayer(int id)
{
  SNetPlayer record;
  record.id = id;
  m_netPlayers.push_back(std::move(record));
}

bool COrvaneSaveData::IsSelected(const CLayerPart* part, int player) const
{
  if (player == -1) {
    return FindSelectionGroup(part) != -1;
  }
  if (!IsPlayer(player)) {
    return false;
  }
  const std::vector<CLayerPart*>& selected = m_netPlayers[static_cast<std::size_t>(player)].selected;
  return std::find(selected.begin(), selected.end(), part) != selected.end();
}

int COrvaneSaveData::GetSelectedCount(int player) const
{
  return IsPlayer(player) ? static_cast<int>(m_netPlayers[static_cast<std::size_t>(player)].selected.size()) : 0;
}

CLayerPart* COrvaneSaveData::GetSelected(int index, int player) const
{
  if (index < 0 || index >= GetSelectedCount(player)) {
    return nullptr;
  }
  return m_netPlayers[static_cast<std::size_t>(player)].selected[static_cast<std::size_t>(index)];
}

int COrvaneSaveData::FindSelectionGroup(const CLayerPart* member) const
{
  if (member == nullptr) {
    return -1;
  }
  for (int player = 0; player < GetNetPlayerCount(); ++player) {
    if (IsSelected(member, player)) {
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
  std::vector<CLayerPart*>& selected = m_netPlayers[static_cast<std::size_t>(player)].selected;
  const auto entry = std::find(selected.begin(), selected.end(), part);
  if (select) {
    if (entry != selected.end()) {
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
    m_netPlayers[static_cast<std::size_t>(player)].selected.push_back(part);
    part->AddListener(this);
    return;
  }
  CSelectMessage message(false, passThrough);
  part->HandleMessage(message);
  std::vector<CLayerPart*>& now = m_netPlayers[static_cast<std::size_t>(player)].selected;
  const auto held = std::find(now.begin(), now.end(), part);
  if (held != now.end()) {
    now.erase(held);
    part->RemoveListener(this);
  }
}

void COrvaneSaveData::SelectMemberAndSend(CLayerPart* part, bool select, bool passThrough, int player)
{
  SelectMember(part, select, passThrough, player);
  SendSelection(part, passThrough, player);
}

void COrvaneSaveData::SendSelectionTo(SNetPlayer& record, CLayerPart* part, bool mark)
{
  std::uint8_t selected = 0;
  std::uint8_t marked = 0;
  const std::size_t positions = std::min<std::size_t>(m_currentTeam.size(), 8);
  for (std::size_t i = 0; i < positions; ++i) {
    CLayerPart* member = m_currentTeam[i];
    if (member == nullptr ||
        std::find(record.selected.begin(), record.selected.end(), member) == record.selected.end()) {
      continue;
    }
    selected = static_cast<std::uint8_t>(selected | (1u << i));
    if (mark && member == part) {
      marked = static_cast<std::uint8_t>(1u << i);
    }
  }
  record.sent.selected = selected;
  record.sent.marked = marked;
  ++record.sent.sends;
}

void COrvaneSaveData::SendSelection(CLayerPart* part, bool mark, int player)
{
  if (player == -1) {
    for (SNetPlayer& record : m_netPlayers) {
      SendSelectionTo(record, part, mark);
    }
  } else if (IsPlayer(player)) {
    SendSelectionTo(m_netPlayers[static_cast<std::size_t>(player)], part, mark);
  }
}

void COrvaneSaveData::ClearSelection(int player)
{
  if (!IsPlayer(player)) {
    return;
  }
  // Taken out first: a part told of its deselection may select again.
  std::vector<CLayerPart*> selected;
  selected.swap(m_netPlayers[static_cast<std::size_t>(player)].selected);
  for (CLayerPart* part : selected) {
    part->RemoveListener(this);
    CSelectMessage message(false, false);
    part->HandleMessage(message);
  }
}

COrvaneSaveData::STeamBarFlags COrvaneSaveData::GetSentTeamBarFlags(int player) const
{
  return IsPlayer(player) ? m_netPlayers[static_cast<std::size_t>(player)].sent : STeamBarFlags{};
}

void COrvaneSaveData::Notify(CPersistentObject* sender, const char* text)
{
  auto* part = dynamic_cast<CLayerPart*>(sender);
  const int player = FindSelectionGroup(part);
  if (text != nullptr && player != -1) {
    if (SameText(text, "Died")) {
      if (dynamic_cast<CEntityCharacter*>(part) != nullptr) {
        SelectMember(part, false, false, player);
        SendSelection(part, false, player);
        return;
      }
    } else if (SameText(text, "Delete")) {
      // The part is going: it is neither told nor unlistened, and every
      // selection lets it go, whatever its kind, so that none keeps it.
      for (SNetPlayer& record : m_netPlayers) {
        record.selected.erase(std::remove(record.selected.begin(), record.selected.end(), part), record.selected.end());
      }
      SendSelection(nullptr, false, player);
      return;
    }
  }
  CPersistentObject::Notify(sender, text);
}

CGameScriptManager* COrvaneSaveData::GetGameScript() const
{
  return m_gameScript.Get();
}

void COrvaneSaveData::SetGameScript(CGameScriptManager* process)
{
  m_gameScript.Reset(process);
}

CGameScriptManager* COrvaneSaveData::TakeGameScript()
{
  CPersistentObject* held = m_gameScript.Release();
  auto* process = dynamic_cast<CGameScriptManager*>(held);
  if (process == nullptr) {
    delete held;
  }
  return process;
}

void COrvaneSaveData::AddNoise(CLayerPart* source, float radius, float time)
{
  m_noiseManager.AddNoise(source, radius, time);
}

bool COrvaneSaveData::HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const
{
  return m_noiseManager.HearNoise(listener, source, point);
}

void COrvaneSaveData::Update(float step)
{
  const CGameApplication* application = GetApplication();
  if (application != nullptr && application->IsPaused()) {
    return;
  }
  m_noiseManager.Update(step);
}

bool COrvaneSaveData::GetDiscoveredItem(int definition, int& discovered) const
{
  discovered = definition;
  return true;
}

void COrvaneSaveData::UpdateListeningDisplay(CFrameInterface* frame) const
{
  if (m_listeningState != 0) {
    DrawNoiseDebugPoints(frame);
  }
}

void COrvaneSaveData::RemoveMoveMarker(CLayerPart* member)
{
  m_removedMarkers.push_back(member);
}

std::size_t COrvaneSaveData::IssueOrder(CLayerPart* member, const std::vector<CAIBase*>& orders, CLayerPart* target)
{
  std::size_t queued = 0;
  auto* player =
      member != nullptr ? dynamic_cast<CPlayerAI*>(member->FindAI(CPlayerAI::GetStaticClassInfo(), false)) : nullptr;
  bool refused = player == nullptr;
  if (!refused && player->GetOrderCount() > 0) {
    CCanInterruptMessage question;
    member->HandleMessage(question);
    refused = !question.GetAnswer();
  }
  for (CAIBase* order : orders) {
    if (order == nullptr) {
      continue;
    }
    if (!refused) {
      order->SetTrigger(target);
      if (player->QueueOrder(order, false)) {
        ++queued;
        continue;
      }
    }
    delete order;
  }
  m_issuedOrders.push_back({member, target, queued});
  return queued;
}

CMissionObjectiveManager& COrvaneSaveData::GetObjectives()
{
  if (!m_objectives) {
    m_objectives.Reset(new CMissionObjectiveManager());
  }
  return *m_objectives.Get();
}

void COrvaneSaveData::AddScore(int points)
{
  const long long sum = static_cast<long long>(m_score) + points;
  m_score = static_cast<std::int32_t>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

CMissionDescription* COrvaneSaveData::GetCurrentMissionDescription() const
{
  return m_currentMission >= 0 ? GetMissionDescriptionTable().GetMission(m_currentMission) : nullptr;
}
