/*
 * Runs a mission's list of objectives: it passes events on, decides the win, adds up the score and
 * writes the list for a player. GetAt sets the owner of each objective it hands out, and an
 * objective needs that owner to report back. The path is a loop: OnEvent reaches an objective, its
 * SetStatus calls CheckWin here, and CheckWin may close the remaining objectives and run the win
 * action.
 */
#include "missions/MissionObjectiveManager.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGame.h"

#include <memory>

IMPLEMENT_PERSISTENT(CMissionObjectiveManager, 1.0f, CPersistentObject)

void CMissionObjectiveManager::DeclareProperties(CPropertyBuilder<CMissionObjectiveManager>& p)
{
  p.Int("Base Score for Mission", &CMissionObjectiveManager::m_baseScore, 100);
  p.Object("Win Action", &CMissionObjectiveManager::m_winAction, CAction::GetStaticClassInfo());
  p.Array("Objectives", &CMissionObjectiveManager::m_objectives,
          ObjectElement("Objective", CMissionObjective::GetStaticClassInfo()));
}

namespace
{
CArrayProperty& ObjectivesDescriptor()
{
  // Looked up once and kept. The name must stay the one declared above, because the result is used
  // without a null check.
  static auto* descriptor =
      static_cast<CArrayProperty*>(CMissionObjectiveManager::GetStaticClassInfo()->FindProperty("Objectives"));
  return *descriptor;
}
} // namespace

CMissionObjective* CMissionObjectiveManager::GetAt(int index)
{
  if (index < 0 || index >= GetCount()) {
    return nullptr;
  }
  CMissionObjective* objective = m_objectives[static_cast<std::uint32_t>(index)].Get();
  // Objectives read from a file do not pass through Add, and the owner is no declared property, so
  // it is set here on each access.
  if (objective != nullptr) {
    objective->SetOwner(this);
  }
  return objective;
}

CMissionObjective* CMissionObjectiveManager::FindByName(const char* name)
{
  for (int i = 0; i < GetCount(); ++i) {
    CMissionObjective* objective = GetAt(i);
    if (objective != nullptr && EqualsNoCase(objective->GetObjectiveName(), name != nullptr ? name : "")) {
      return objective;
    }
  }
  return nullptr;
}

void CMissionObjectiveManager::Add(CMissionObjective* objective)
{
  if (objective == nullptr) {
    return;
  }
  objective->SetOwner(this);
  // AppendElement answers the address of the new element as an untyped pointer; the cast holds
  // because the array's elements are object pointers to objectives.
  static_cast<TObjectPtr<CMissionObjective>*>(ObjectivesDescriptor().AppendElement(PropertyTarget(this)))
      ->Reset(objective);
}

void CMissionObjectiveManager::CopyFrom(const CMissionObjectiveManager& other)
{
  for (std::uint32_t i = 0; i < other.m_objectives.GetCount(); ++i) {
    // Cloned so that play changes its own objectives and leaves the states in the template as they
    // were. The clones are appended to whatever this manager already holds.
    if (const CMissionObjective* objective = other.m_objectives[i].Get()) {
      Add(static_cast<CMissionObjective*>(objective->Clone()));
    }
  }
  if (other.m_winAction) {
    m_winAction.Reset(other.m_winAction.Get()->Clone());
  }
  m_baseScore = other.m_baseScore;
}

void CMissionObjectiveManager::OnEvent(CLayer* layer, int eventKind, CLayerPart* part)
{
  for (int i = 0; i < GetCount(); ++i) {
    CMissionObjective* objective = GetAt(i);
    // The state is tested when the objective's turn comes, so one that an earlier objective's
    // action has just completed or failed no longer gets this event.
    if (objective != nullptr && objective->GetStatus() == CMissionObjective::StatusIncomplete) {
      objective->OnEvent(layer, eventKind, part);
    }
  }
}

void CMissionObjectiveManager::CheckWin(CLayer* layer)
{
  int required = 0;
  int complete = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CMissionObjective* objective = GetAt(i);
    // Disabled objectives are left out of both counts, while a failed required one raises only the
    // first and so blocks the win.
    if (objective == nullptr || !objective->IsRequired() ||
        objective->GetStatus() == CMissionObjective::StatusDisabled) {
      continue;
    }
    ++required;
    complete += objective->GetStatus() == CMissionObjective::StatusComplete ? 1 : 0;
  }
  // Without this test for zero, a mission with no required objectives would be won at the first
  // check, since 0 equals 0.
  if (required == 0 || complete != required) {
    return;
  }
  for (int i = 0; i < GetCount(); ++i) {
    CMissionObjective* objective = GetAt(i);
    if (objective != nullptr && objective->GetStatus() == CMissionObjective::StatusIncomplete) {
      // The false keeps fail actions from running and also keeps SetStatus from calling CheckWin
      // again in the middle of this loop.
      objective->SetStatus(layer, CMissionObjective::StatusFailed, false);
    }
  }
  // Taken out before it runs: whatever it starts that checks the win again
  // finds no win action left.
  std::unique_ptr<CAction> winAction(static_cast<CAction*>(m_winAction.Release()));
  if (winAction) {
    CAction::RunForObject(winAction.get(), layer, nullptr, nullptr, nullptr, this);
  }
}

int CMissionObjectiveManager::GetMissionScore() const
{
  int score = m_baseScore;
  for (std::uint32_t i = 0; i < m_objectives.GetCount(); ++i) {
    const CMissionObjective* objective = m_objectives[i].Get();
    // With a base of 100, a complete optional objective of 25 points and a failed one of 50, the
    // score is 125; a required objective's points are not added.
    if (objective != nullptr && !objective->IsRequired() &&
        objective->GetStatus() == CMissionObjective::StatusComplete) {
      score += objective->GetPoints();
    }
  }
  return score;
}

void CMissionObjectiveManager::AddMissionScore(COrvaneSaveData& state) const
{
  state.GetMissionProgress().AddScore(GetMissionScore());
}

void CMissionObjectiveManager::SendObjectives(int player)
{
  CLayerGame* game = GetLayerGame();
  if (CNetPacket* packet = game != nullptr ? game->GetPacketToPlayer(player) : nullptr) {
    WriteObjectives(*packet);
  }
}

void CMissionObjectiveManager::WriteObjectives(CNetPacket& packet)
{
  // Shared by both groups, so the clear flag goes out on the first line written, even if that is
  // an optional objective because no required one is visible.
  bool clearFirst = true;
  WriteGroup(packet, true, clearFirst);
  WriteGroup(packet, false, clearFirst);
}

void CMissionObjectiveManager::WriteGroup(CNetPacket& packet, bool required, bool& clearFirst)
{
  for (int i = 0; i < GetCount(); ++i) {
    CMissionObjective* objective = GetAt(i);
    if (objective != nullptr && objective->IsVisible() && objective->IsRequired() == required) {
      objective->SendLine(packet, clearFirst);
      clearFirst = false;
    }
  }
}
