#pragma once
// CStateTransition: what the transitions of the skeleton AI and of the faction
// AI have in common. A designer attaches one to an AI's state changes: when
// the machine leaves "From State" for "To State" (or sees a target event), the
// action runs. One-shot transitions remember in "IsDone" that they fired, and
// that flag is saved, so a fired one stays fired in a saved game.
//
// Not a persistent class of its own: each AI's transition class keeps its own
// name and declares the shared properties through DeclareTransitionProperties,
// with its AI's state lists, so the saved forms stay as they were.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CAction;
class CLayer;
class CLayerPart;
class CLayerPartAI;
class CNamedList;
struct SNamedRecord;

class CStateTransition : public CPersistentObject
{
public:
  enum ETrigger : std::int32_t {
    TriggerFirstTime = 0,
    TriggerEveryTime = 1,
    TriggerOncePerNewTarget = 2,
  };

  static CNamedList* GetTriggerList();

  ETrigger GetTrigger() const { return static_cast<ETrigger>(m_trigger); }
  void SetTrigger(ETrigger trigger) { m_trigger = trigger; }
  std::int32_t GetFromState() const { return m_fromState; }
  std::int32_t GetToState() const { return m_toState; }
  void SetStates(std::int32_t from, std::int32_t to)
  {
    m_fromState = from;
    m_toState = to;
  }
  CAction* GetAction() const;
  // Takes ownership.
  void SetAction(CAction* action);
  bool IsDone() const { return m_isDone != 0; }
  void SetDone(bool done) { m_isDone = done ? 1 : 0; }

  // Marks a one-shot transition done, then runs its action (a matched
  // transition's firing), traced as "Action #<index + 1>" of listOwner.
  void Run(CLayer* layer, CLayerPart* owner, CLayerPartAI* ai, CLayerPart* instigator, CPersistentObject* listOwner,
           std::uint32_t index);
  static CLayer* LayerOf(CLayerPart* owner);

protected:
  // anyState: the AI's "Any", which new transitions start with.
  explicit CStateTransition(std::int32_t anyState) : m_fromState(anyState), m_toState(anyState) {}

  // Whether from and to are the transition's states; its "Any" (anyState)
  // takes every state up to lastAnyTakes.
  bool MatchesStates(std::int32_t from, std::int32_t to, std::int32_t anyState, std::int32_t lastAnyTakes) const;

  // The properties in their saved order; the lists name the AI's states (the
  // target events only in toStateList). Instantiated where
  // core/PropertyBuilder.h is included.
  template <class T, class List>
  static void DeclareTransitionProperties(CPropertyBuilder<T>& p, List stateList, List toStateList,
                                          std::uint32_t isDoneFlags)
  {
    using C = CStateTransition;
    p.Enum("Trigger", &C::m_trigger, &C::GetTriggerList, "Every Time");
    p.Enum("From State", &C::m_fromState, stateList, "Any");
    p.Enum("To State", &C::m_toState, toStateList, "Any");
    p.Object("Action", &C::m_action, ActionClassInfo());
    p.Byte("IsDone", &C::m_isDone, 0, isDoneFlags);
  }

private:
  static CClassInfo* ActionClassInfo();

  std::int32_t m_trigger = TriggerEveryTime;
  std::int32_t m_fromState;
  std::int32_t m_toState;
  TObjectPtr<CAction> m_action;
  std::uint8_t m_isDone = 0;
};

// The records of a "To State" list (a table list) before the first of value
// firstEvent, ended as a table: the AI's list of plain states.
std::vector<SNamedRecord> StateRecordsBefore(CNamedList* toStateList, std::int32_t firstEvent);

// Fires, in array order, the transitions that match the change and have not
// fired yet; the instigator defaults to the owner. The count is taken once:
// an action that appends transitions does not make them fire in the same pass.
template <class T>
void FireTransitions(TObjectArray<T>& transitions, std::int32_t from, std::int32_t to, CLayerPart* owner,
                     CLayerPartAI* ai, CLayerPart* instigator, CPersistentObject* listOwner)
{
  if (instigator == nullptr) {
    instigator = owner;
  }
  CLayer* layer = CStateTransition::LayerOf(owner);
  const std::uint32_t count = transitions.GetCount();
  for (std::uint32_t i = 0; i < count && i < transitions.GetCount(); ++i) {
    T& transition = transitions[i];
    if (!transition.IsDone() && transition.Matches(from, to)) {
      transition.Run(layer, owner, ai, instigator, listOwner, i);
    }
  }
}

// Re-arms the "Once Per New Target" transitions (a new target was adopted).
template <class T> void RearmPerTargetTransitions(TObjectArray<T>& transitions)
{
  for (std::uint32_t i = 0; i < transitions.GetCount(); ++i) {
    if (transitions[i].GetTrigger() == CStateTransition::TriggerOncePerNewTarget) {
      transitions[i].SetDone(false);
    }
  }
}
