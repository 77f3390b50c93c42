/*
 * Plays one sequence forwards to switch the enemy off and backwards to wake it, with m_subState
 * telling which part is under way. Begin starts the forward run, and Update moves on to ShutDown
 * when that run is over. From there only an activation message leads further, by starting the
 * backward run. Once that is over, Update asks the faction AI for the state that came before this
 * one.
 */
#include "ai/faction/VraskStateInactive.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/ActivateAIMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateInactive, 1.0f, CVraskState)

void CVraskStateInactive::DeclareProperties(CPropertyBuilder<CVraskStateInactive>& p)
{
  using C = CVraskStateInactive;
  p.Object("Inactive AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
  p.Embedded("PlaySequenceBehavior", &C::m_play);
  p.Enum("Current State", &C::m_subState, &CVraskAI::GetInactiveSubStateList, "Shutting Down", 0);
}

void CVraskStateInactive::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  m_subState = ShuttingDown;
  m_play.SetSpeed(1.0f);
  m_play.SetDoneFrame(-1.0f);
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_play.Begin(entity);
  }
}

void CVraskStateInactive::Update(CLayerPart* owner, float step)
{
  CVraskState::Update(owner, step);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (m_subState == ShutDown) {
    return;
  }
  // An owner that is not animated counts as finished, so the sub-state moves on at once instead of
  // waiting for a sequence that cannot play.
  const bool playing = entity != nullptr && m_play.Update(step, entity);
  if (playing) {
    return;
  }
  if (m_subState == ShuttingDown) {
    m_subState = ShutDown;
  } else if (CVraskAI* ai = GetFactionAI()) {
    ai->RequestState(GetLastState(), true);
  }
}

bool CVraskStateInactive::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (message.GetType() != CActivateAIMessage::TypeId()) {
    return false;
  }
  if (m_subState == ShuttingDown || m_subState == ShutDown) {
    // Waking up plays the shut-down backwards, from wherever it stands.
    m_play.SetSpeed(-1.0f);
    m_play.SetDoneFrame(0.0f);
    if (m_subState == ShuttingDown) {
      // A run still under way is only turned round; Begin is kept for one that has already
      // finished.
      m_play.SetRunningSpeed(-1.0f);
    } else if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
      m_play.Begin(entity);
    }
  }
  // A second activation while already waking also ends here: it is answered with true and leaves
  // the backward run alone.
  m_subState = Activating;
  return true;
}
