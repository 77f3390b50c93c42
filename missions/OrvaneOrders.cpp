// The orders of the live state: queued on the members' player AIs, walks
// to a point with their ground markers, and the movement modes.

#include "missions/OrvaneOrders.h"

#include "ai/combat/ShootWeaponAI.h"
#include "ai/control/PlayerAI.h"
#include "entities/CurrentMoveList.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "entities/TeamMemberState.h"
#include "entities/TemporaryEntityManager.h"
#include "items/Process.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/ProcessDoneMessage.h"
#include "missions/OrvanePlayerReports.h"
#include "missions/OrvaneSaveData.h"

#include <memory>
#include <vector>

namespace
{
// A refused move's marker shows this long (seconds); an accepted one stays.
constexpr float kRefusedMoveTimeout = 0.5f;
// Negative, because UpdateMarkers counts down only timeouts above 0; an accepted walk's entry is
// thus left alone.
constexpr float kNoTimeout = -1.0f;
constexpr int kMoveModeRun = 3;

// A null part and a part without a player AI both give null, so callers need a single test.
CPlayerAI* PlayerAIOf(CLayerPart* part)
{
  return part != nullptr ? dynamic_cast<CPlayerAI*>(part->FindAI(CPlayerAI::GetStaticClassInfo(), false)) : nullptr;
}

void ClearGroupName(CLayerPart* part)
{
  if (auto* member = dynamic_cast<CTeamMemberState*>(part)) {
    member->SetGroupName(nullptr);
  }
}
} // namespace

// A team member is judged by its move state and a walking entity by its movement speed; running
// gives the empty name in both. Whatever is neither, a null part included, gets "Idle", which
// UpdateMarkers relies on when an entry's mover is gone.
const char* COrvaneOrders::GetMovementModeName(const CLayerPart* part)
{
  if (const auto* member = dynamic_cast<const CTeamMemberState*>(part)) {
    switch (member->GetMoveState()) {
    case 0:
      return "Crouch";
    case 1:
      return "Walk";
    case 2:
    case 3:
      return "";
    default:
      return "Idle";
    }
  }
  if (const auto* walker = dynamic_cast<const CEntityWalking*>(part)) {
    switch (walker->GetMovementSpeed()) {
    case CEntityWalking::MovementWalk:
      return "Walk";
    case CEntityWalking::MovementRun:
      return "";
    case CEntityWalking::MovementCrouch:
      return "Crouch";
    }
  }
  return "Idle";
}

// A team member stores the mode number as it is, while a walking entity has it mapped to a speed.
// Modes outside 0 to 3 leave a walking entity's speed unchanged.
void COrvaneOrders::SetMemberMovementMode(int mode, CLayerPart* part)
{
  if (auto* member = dynamic_cast<CTeamMemberState*>(part)) {
    member->SetMoveState(mode);
    return;
  }
  auto* walker = dynamic_cast<CEntityWalking*>(part);
  if (walker == nullptr) {
    return;
  }
  switch (mode) {
  case 0:
    walker->SetMovementSpeed(CEntityWalking::MovementCrouch);
    break;
  case 1:
    walker->SetMovementSpeed(CEntityWalking::MovementWalk);
    break;
  case 2:
  case 3:
    walker->SetMovementSpeed(CEntityWalking::MovementRun);
    break;
  default:
    break;
  }
}

void COrvaneOrders::SetSelectedMovementMode(int mode, int player)
{
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    SetMemberMovementMode(mode, m_state.GetSelections().GetSelected(i, player));
  }
  // Refreshed once, after the whole selection has changed, so the display does not show a
  // half-changed state.
  RefreshMoveStateDisplay(player);
}

void COrvaneOrders::RemoveMoveMarker(CLayerPart* member)
{
  if (member == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    if (entry.GetWhoIsMoving() == member) {
      m_state.GetMarkers().Release(entry.GetHandle());
      // The entry outlives its marker, so the handle is reset; otherwise UpdateMarkers would
      // animate, and a later move or ForgetMover would release, a pool entry already given back.
      entry.SetHandle(CTemporaryEntityManager::kNoEntry);
    }
  }
  ClearGroupName(member);
  CProcessDoneMessage done;
  member->HandleMessage(done);
}

// Takes over the order in either case: after false it has been deleted, and the caller must not
// touch it.
bool COrvaneOrders::QueueOrder(CLayerPart* member, CAIBase* order, bool insert)
{
  CPlayerAI* player = PlayerAIOf(member);
  if (player == nullptr || !player->QueueOrder(order, insert)) {
    delete order;
    return false;
  }
  return true;
}

// True does not prove that an order was queued. It also comes back when a busy member may not be
// interrupted, when a queued shot is begun again, and when the member has no player AI.
bool COrvaneOrders::IssueOrder(CLayerPart* member, const CProcess* process, CLayerPart* target, int player, bool run,
                               bool append)
{
  if (member == nullptr) {
    return false;
  }
  CPlayerAI* playerAI = PlayerAIOf(member);
  const std::uint32_t activities = process != nullptr ? process->GetActivityCount() : 0;
  if (playerAI != nullptr) {
    if (playerAI->GetOrderCount() > 0) {
      CCanInterruptMessage question;
      member->HandleMessage(question);
      if (!question.GetAnswer()) {
        return true;
      }
      auto* queuedShot = dynamic_cast<CShootWeaponAI*>(playerAI->GetOrder(0));
      // A throwaway clone, made only to learn the type of the process's first activity; it is
      // deleted when the block ends.
      std::unique_ptr<CLayerPartAI> first(activities > 0 ? process->CloneActivity(0) : nullptr);
      if (queuedShot != nullptr && dynamic_cast<CShootWeaponAI*>(first.get()) != nullptr) {
        if (run) {
          SetSelectedMovementMode(kMoveModeRun, player);
        }
        // The shooting order already queued takes the member's new aim.
        queuedShot->Begin(member);
        return true;
      }
    }
    // Comes after the early returns, so a member that cannot be interrupted, or that shoots again,
    // keeps its queue. It also precedes the queueing, or the new orders would be cleared with the
    // old.
    if (!append) {
      playerAI->ClearOrders(member);
    }
    ClearGroupName(member);
    // By now the old orders may be cleared and the group name is gone, so a process without
    // activities still stops the member although the result is false.
    if (activities == 0) {
      return false;
    }
    if (run) {
      SetSelectedMovementMode(kMoveModeRun, player);
    }
    for (std::uint32_t i = 0; i < activities; ++i) {
      CLayerPartAI* order = process->CloneActivity(static_cast<int>(i));
      if (order == nullptr) {
        continue;
      }
      // Set before queueing, because QueueOrder deletes an order that is refused. Each order is a
      // clone, so the process itself keeps its activities for the next use.
      order->SetTrigger(target);
      QueueOrder(member, order, append);
    }
  }
  // A member without a player AI gets here too; for it the sound is the only effect.
  if (process != nullptr && process->GetDefaultUseSound() > 0) {
    member->PlaySound(process->GetDefaultUseSound());
  }
  return true;
}

void COrvaneOrders::MoveSelectedTo(CLayerPart* member, const SFloatPair& point)
{
  CPlayerAI* playerAI = PlayerAIOf(member);
  if (playerAI == nullptr || !playerAI->AcceptsOrders()) {
    return;
  }
  playerAI->ClearOrders(member);
  auto* entity = dynamic_cast<CEntityAnimated*>(member);
  // A member that is not an animated entity gets no walk and so ends up on the refused path below.
  CPlayerMoveToPos* walk = entity != nullptr ? CreatePlayerMoveToPos(entity, point, 1.0f, true, false) : nullptr;
  int index = m_moveList.Find(member);
  // The listener is added only along with a new entry, which keeps one registration per entry for
  // ForgetMover, EndAll or the timeout to take back.
  if (index == -1) {
    index = static_cast<int>(m_moveList.Append(member));
    member->AddListener(&m_state);
  }
  // An entry holds one handle, so the earlier marker must go before a new one overwrites it.
  m_state.GetMarkers().Release(m_moveList.GetEntry(static_cast<std::uint32_t>(index)).GetHandle());
  // Starts from the refused case; only a walk that is actually queued replaces the model, sequence
  // and timeout.
  int model = m_state.GetMarkers().GetBadPositionModel();
  const char* sequence = "Idle";
  float timeout = kRefusedMoveTimeout;
  if (walk != nullptr && playerAI->QueueOrderNode(walk, false)) {
    ClearGroupName(member);
    model = m_state.GetMarkers().GetGroundPositionModel();
    sequence = dynamic_cast<CEntityWalking*>(member) != nullptr ? GetMovementModeName(member) : "Idle";
    timeout = kNoTimeout;
  } else {
    // A walk that was not queued still belongs to this method; deleting null does nothing.
    delete walk;
  }
  // The order's own clearing may have moved the entries: find it again.
  CMoveInfo& entry = m_moveList.GetEntry(static_cast<std::uint32_t>(m_moveList.Find(member)));
  entry.SetTimeout(timeout);
  // Not shared: members sent to one point each show their own walk there.
  entry.SetHandle(
      m_state.GetMarkers().Acquire(model, point, member, sequence, false, m_state.FindSelectionGroup(member)));
}

void COrvaneOrders::MoveSelectionTo(int player)
{
  CLayerPart* first = m_state.GetSelections().GetSelected(0, player);
  const SFloatPair* aim = first != nullptr ? first->GetTargetingPoint() : nullptr;
  if (aim == nullptr) {
    return;
  }
  // The point and the selection are both copied before the first order is given, so that nothing
  // an order sets off can change the destination or the loop for the members after it.
  const SFloatPair point = *aim;
  std::vector<CLayerPart*> selected;
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    selected.push_back(m_state.GetSelections().GetSelected(i, player));
  }
  for (CLayerPart* part : selected) {
    MoveSelectedTo(part, point);
  }
}

void COrvaneOrders::ClearSelectedOrders(int player)
{
  for (int i = 0; i < m_state.GetSelections().GetSelectedCount(player); ++i) {
    CLayerPart* part = m_state.GetSelections().GetSelected(i, player);
    CPlayerAI* playerAI = PlayerAIOf(part);
    // Members that take no orders are skipped and keep what they have queued.
    if (playerAI != nullptr && playerAI->AcceptsOrders()) {
      playerAI->ClearOrders(part);
    }
  }
}

int COrvaneOrders::GetMoveMarker(const CLayerPart* member) const
{
  const int index = m_moveList.Find(member);
  // Find gives -1 for no entry, which must be caught before the cast to unsigned turns it into a
  // huge index.
  return index >= 0 ? m_moveList.GetEntry(static_cast<std::uint32_t>(index)).GetHandle()
                    : CTemporaryEntityManager::kNoEntry;
}

void COrvaneOrders::UpdateMarkers(float step)
{
  // Runs backwards because entries are removed on the way: with three entries it visits 2, 1, 0,
  // and removing 1 shifts only the one already visited. An empty list ends at the first test.
  for (std::uint32_t i = m_moveList.GetCount(); i-- > 0;) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    const auto* member = dynamic_cast<const CLayerPart*>(entry.GetWhoIsMoving());
    // Entries whose marker RemoveMoveMarker has released stay in the list and have nothing to
    // animate.
    if (entry.GetHandle() != CTemporaryEntityManager::kNoEntry) {
      m_state.GetMarkers().GetTemporaryEntityManager().SetSequence(entry.GetHandle(), GetMovementModeName(member));
    }
    if (entry.GetTimeout() > 0.0f) {
      entry.SetTimeout(entry.GetTimeout() - step);
      if (entry.GetTimeout() < 0.0f) {
        m_state.GetMarkers().Release(entry.GetHandle());
        // The listener goes before the entry, since the entry is what tells whom to stop listening
        // to.
        if (CPersistentObject* moving = entry.GetWhoIsMoving()) {
          if (auto* host = dynamic_cast<CListenerHost*>(moving)) {
            host->RemoveListener(&m_state);
          }
        }
        m_moveList.RemoveAt(i);
      }
    }
  }
}

void COrvaneOrders::RefreshMoveStateDisplay(int player)
{
  // Reports can be absent, and the index must belong to a player; otherwise the call does nothing.
  if (m_state.GetPlayerReports() != nullptr && m_state.IsPlayer(player)) {
    m_state.GetPlayerReports()->RefreshMoveStateDisplay(player);
  }
}

bool COrvaneOrders::ForgetMover(CPersistentObject* part, bool stopListening)
{
  const int move = m_moveList.Find(part);
  if (move == -1) {
    return false;
  }
  if (stopListening) {
    StopListeningTo(part, &m_state);
  }
  // The handle is read from the entry, so the marker has to be released before RemoveAt drops it.
  m_state.GetMarkers().Release(m_moveList.GetEntry(static_cast<std::uint32_t>(move)).GetHandle());
  m_moveList.RemoveAt(static_cast<std::uint32_t>(move));
  return true;
}

void COrvaneOrders::EndAll()
{
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    CMoveInfo& entry = m_moveList.GetEntry(i);
    StopListeningTo(entry.GetWhoIsMoving(), &m_state);
    m_state.GetMarkers().Release(entry.GetHandle());
  }
  // Emptied in one go after the loop, so the indices stay valid while listeners and markers are
  // given back.
  m_moveList.RemoveAll();
}

// Renews for each entry the listening that MoveSelectedTo starts when it appends one.
void COrvaneOrders::ListenAgain()
{
  for (std::uint32_t i = 0; i < m_moveList.GetCount(); ++i) {
    ListenTo(m_moveList.GetEntry(i).GetWhoIsMoving(), &m_state);
  }
}
