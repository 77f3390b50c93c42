/*
 * Holds the trace switches, the nesting depth and the action list as static state, and registers
 * Reset with the engine-state resets.
 */
#include "kernel/ActionTrace.h"

#include "core/EngineState.h"

#include <algorithm>

bool CActionTrace::s_traceAll = false;
bool CActionTrace::s_traceResults = false;
bool CActionTrace::s_quietSounds = true;
int CActionTrace::s_depth = 0;
std::vector<const CAction*> CActionTrace::s_list;

namespace
{
const bool kActionTraceReset = AddEngineStateReset(&CActionTrace::Reset);
}

void CActionTrace::AddToList(const CAction* action)
{
  s_list.push_back(action);
}

bool CActionTrace::IsInList(const CAction* action)
{
  return std::find(s_list.begin(), s_list.end(), action) != s_list.end();
}

void CActionTrace::Reset()
{
  // These values repeat the initialisers above, so a changed default has to be changed in both
  // places.
  s_traceAll = false;
  s_traceResults = false;
  s_quietSounds = true;
  s_depth = 0;
  s_list.clear();
}

void ClearActionTraceList()
{
  CActionTrace::ClearList();
}
