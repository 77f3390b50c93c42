#pragma once
// The game's 48 commands for the control mapper: group, name, trigger kind
// and default binding, by command index, and the order in which the game
// defines and binds them. Every re-trigger delay is 0.

#include <cstdint>

struct SGameCommand {
  const char* group;
  const char* name;
  int kind;
  int key;
  std::uint32_t mouseMask;
};

inline constexpr int kGameCommandCount = 48;
extern const SGameCommand kGameCommands[kGameCommandCount];
extern const int kGameCommandDefineOrder[kGameCommandCount];
