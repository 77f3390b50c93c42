/*
 * Keeps one list for each callback type, made on first use, so that classes in other source files
 * can register during static initialisation in whatever order it runs. Registering appends without
 * looking for duplicates, and the counts include them.
 */
#include "core/ObjectLocators.h"

#include <vector>

namespace
{
template <class Callback> std::vector<Callback>& CallbackList()
{
  static std::vector<Callback> list;
  return list;
}
} // namespace

void RegisterSourceFileLocator(SourceFileLocator locator)
{
  CallbackList<SourceFileLocator>().push_back(locator);
}

void RegisterObjectFlagQuery(ObjectFlagQuery query)
{
  CallbackList<ObjectFlagQuery>().push_back(query);
}

void RegisterStateQuery(StateQuery query)
{
  CallbackList<StateQuery>().push_back(query);
}

std::size_t GetSourceFileLocatorCount()
{
  return CallbackList<SourceFileLocator>().size();
}

std::size_t GetObjectFlagQueryCount()
{
  return CallbackList<ObjectFlagQuery>().size();
}

std::size_t GetStateQueryCount()
{
  return CallbackList<StateQuery>().size();
}
