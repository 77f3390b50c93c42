#pragma once
// CActionTrace: the optional trace of action runs, a debugging aid for
// content authors. Every switch starts off and nothing in the game turns it
// on; when it is on, each traced run prints who runs which action (and, with
// the results switch, how it ended) to the game's message list, indented by
// the nesting of runs. The list of actions to trace is emptied whenever a map
// is loaded, since its entries belong to the map that goes.

#include <vector>

class CAction;

class CActionTrace
{
public:
  static bool IsTracingAll() { return s_traceAll; }
  static void SetTraceAll(bool on) { s_traceAll = on; }
  static bool IsTracingResults() { return s_traceResults; }
  static void SetTraceResults(bool on) { s_traceResults = on; }
  // Sound actions run by rotation sequences stay out of a trace-all while on.
  static bool AreSoundsQuiet() { return s_quietSounds; }
  static void SetQuietSounds(bool on) { s_quietSounds = on; }

  static void AddToList(const CAction* action);
  static bool IsInList(const CAction* action);
  static bool IsListEmpty() { return s_list.empty(); }
  static void ClearList() { s_list.clear(); }

  // Whether a run must take the traced path.
  static bool IsAnyTraceOn() { return s_traceAll || !s_list.empty(); }
  static int GetDepth() { return s_depth; }
  static void Enter() { ++s_depth; }
  static void Leave() { --s_depth; }

  // The switches as the program starts.
  static void Reset();

private:
  static bool s_traceAll;
  static bool s_traceResults;
  static bool s_quietSounds;
  static int s_depth;
  // Only compared, never followed: an entry may outlive its action.
  static std::vector<const CAction*> s_list;
};

// Empties the trace list (the layer calls it whenever a map is loaded).
void ClearActionTraceList();
