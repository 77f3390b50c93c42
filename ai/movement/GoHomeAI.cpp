/*
 * Runs a small state machine from going home through turning to done and end. Begin chooses the
 * first state, and Update makes at most one round of the current one, so a change shows its effect
 * in the next update. The "AI Done" message therefore goes out one update after the turn or a
 * failed walk has ended.
 */
#include "ai/movement/GoHomeAI.h"

#include "ai/movement/GoToAI.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"

namespace
{
// Squared pixels: closer to home than 5 pixels needs no walk.
constexpr float kAtHomeSquared = 25.0f;
} // namespace

IMPLEMENT_PERSISTENT(CGoHomeAI, 1.0f, CPatrolBaseAI)

CNamedList* CGoHomeAI::GetStateList()
{
  static const SNamedRecord records[] = {{StateGoingHome, "Going Home", nullptr},
                                         {StateTurning, "Turning", nullptr},
                                         {StateDone, "Done", nullptr},
                                         {StateEnd, "End", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CGoHomeAI::DeclareProperties(CPropertyBuilder<CGoHomeAI>& p)
{
  using C = CGoHomeAI;
  p.Embedded("Turn/Turn Behavior", &C::m_turn);
  p.Embedded("Move/Move Behavior", &C::m_move);
  p.Enum("State", &C::m_state, &C::GetStateList, "Going Home");
}

void CGoHomeAI::StartTurn(CEntityAnimated* entity)
{
  m_turn.SetAngleToTurnTo(entity->GetStartFacing());
  m_turn.Begin(entity);
  m_state = StateTurning;
}

bool CGoHomeAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    // Although Begin returns false here, the next update still sends "AI Done", so whoever waits
    // for this AI is not left hanging.
    m_state = StateDone;
    return false;
  }
  SFloatPair home;
  SFloatPair position;
  entity->GetHomePosition(home);
  entity->GetPosition(position);
  const float dx = home.x - position.x;
  const float dy = home.y - position.y;
  // Both sides are squared, which spares the root. Offsets of 3 and 4 give 25, which is not below
  // the limit, so exactly 5 pixels away still means a walk.
  if (dx * dx + dy * dy < kAtHomeSquared) {
    StartTurn(entity);
    return true;
  }
  m_state = StateGoingHome;
  m_move.Begin(entity);
  m_move.SetDestination(entity, home, m_move.GetPlayRatio(), true);
  return true;
}

void CGoHomeAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // The comparison relies on the order of the enum: only the states that need an entity are cut
  // short. The end state must stay untouched, or the message would be sent again.
  if (entity == nullptr && m_state < StateDone) {
    m_state = StateDone;
  }
  switch (m_state) {
  case StateGoingHome:
    if (!m_move.Update(step, entity)) {
      // A failed path skips the turn, since the owner has not reached home, but still ends in the
      // report.
      if (m_move.HasFailedLastPath()) {
        m_state = StateDone;
      } else {
        StartTurn(entity);
      }
    }
    break;
  case StateTurning:
    if (!m_turn.Update(step, entity)) {
      m_state = StateDone;
    }
    break;
  case StateDone:
    // Ended before the message goes: whoever gets it may begin this AI again.
    m_state = StateEnd;
    CGoToAI::SendAIDone(owner);
    break;
  // The end state lands here and stays idle until the next Begin.
  default:
    break;
  }
}
