/*
 * Keeps its own copy of one file name for the whole process; null is stored as an empty name.
 */
#include "core/LastFileOpened.h"

#include "core/EngineState.h"

#include <string>

namespace
{
std::string g_lastFileOpened;
const bool kLastFileOpenedReset = AddEngineStateReset([] { g_lastFileOpened.clear(); });
} // namespace

void SetLastFileOpened(const char* name)
{
  g_lastFileOpened = name != nullptr ? name : "";
}

const char* GetLastFileOpened()
{
  return g_lastFileOpened.c_str();
}
