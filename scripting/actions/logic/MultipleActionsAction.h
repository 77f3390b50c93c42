#pragma once
// CMultipleActionsAction: a list of child actions ("Action"), the base of
// every action that arranges a list (all at once, spread in time, a series,
// one at random, the logical combinators). Run alone, it runs every child in
// order and succeeds when any did.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CMultipleActionsAction : public CAction
{
  DECLARE_PERSISTENT(CMultipleActionsAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  std::uint32_t GetActionCount() const { return m_actions.GetCount(); }
  // The child at the index; none for an empty element or past the end.
  CAction* GetAction(std::uint32_t index) const;
  // Appends a child (or an empty element for none); the list owns it.
  void AppendAction(CAction* action);

protected:
  // Runs the child at the index under the guard, named by its position.
  bool RunAction(std::uint32_t index, CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                 CLayerPart* instigator);
  // Exchanges two children (the shuffled series).
  void SwapActions(std::uint32_t first, std::uint32_t second);

private:
  TArray<TObjectPtr<CAction>> m_actions;
};
