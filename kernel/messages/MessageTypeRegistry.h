#pragma once
// CMessageTypeRegistry: the names of the AI message types and their 32-bit
// ids. A type is named once, at start-up, by whoever sends or answers it; an
// id is the name's position in the registry, so ids are only meaningful
// within one run.

#include <cstdint>

class CMessageTypeRegistry
{
public:
  // The id of the name (compared without regard to case); an unknown name is
  // appended first.
  static std::uint32_t GetTypeId(const char* name);
  // The name registered under the id; null for an id never handed out.
  static const char* GetTypeName(std::uint32_t id);
};
