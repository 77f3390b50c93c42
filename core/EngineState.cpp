/*
 * Keeps the resets in a function-local static, built on first use, so static initialisers in other
 * files can add theirs in any order.
 */
#include "core/EngineState.h"

#include <vector>

namespace
{

std::vector<EngineStateReset>& Resets()
{
  static std::vector<EngineStateReset> resets;
  return resets;
}

} // namespace

bool AddEngineStateReset(EngineStateReset reset)
{
  Resets().push_back(reset);
  return true;
}

void ResetEngineState()
{
  const std::vector<EngineStateReset>& resets = Resets();
  for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) {
    (*reset)();
  }
}
