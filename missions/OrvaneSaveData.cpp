#include "missions/OrvaneSaveData.h"

#include "ai/CanInterruptMessage.h"
#include "ai/PlayerAI.h"
#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "entities/TeamMemberState.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"
#include "rules/Rules.h"
#include "scripting/GameScriptManager.h"
#include "world/LayerGame.h"
#include "world/LayerPart.h"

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

int COrvaneSaveData::FindSelectionGroup(const CLayerPart*) const
{
  return -1;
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
