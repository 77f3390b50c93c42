/*
 * Numbers message type names by their place in a list that only grows, so an id holds while the
 * program runs but depends on the order of first requests.
 */
#include "kernel/messages/MessageTypeRegistry.h"

#include "core/StringUtil.h"

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& TypeNames()
{
  // Created on first use, so start-up code in other files can already register names.
  static std::vector<std::string> names;
  return names;
}
} // namespace

std::uint32_t CMessageTypeRegistry::GetTypeId(const char* name)
{
  std::vector<std::string>& names = TypeNames();
  const char* wanted = name != nullptr ? name : "";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (EqualsNoCase(names[i], wanted)) {
      return static_cast<std::uint32_t>(i);
    }
  }
  names.emplace_back(wanted);
  return static_cast<std::uint32_t>(names.size() - 1);
}

const char* CMessageTypeRegistry::GetTypeName(std::uint32_t id)
{
  const std::vector<std::string>& names = TypeNames();
  return id < names.size() ? names[id].c_str() : nullptr;
}
