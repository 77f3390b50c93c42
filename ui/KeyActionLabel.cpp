/*
 * Holds one registered function that writes key action labels, and calls it on request.
 */
#include "ui/KeyActionLabel.h"

#include "core/EngineState.h"

namespace
{
KeyActionLabelFunction g_keyActionLabelFunction = nullptr;

// Initialising this constant registers the reset at program start, so an engine state reset drops
// the function.
const bool kKeyActionLabelResetAdded = AddEngineStateReset([] { g_keyActionLabelFunction = nullptr; });
} // namespace

void SetKeyActionLabelFunction(KeyActionLabelFunction function)
{
  g_keyActionLabelFunction = function;
}

KeyActionLabelFunction GetKeyActionLabelFunction()
{
  return g_keyActionLabelFunction;
}

std::string GetKeyActionLabel(int keyAction)
{
  std::string label;
  if (g_keyActionLabelFunction != nullptr) {
    g_keyActionLabelFunction(keyAction, label);
  }
  return label;
}
