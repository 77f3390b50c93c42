#pragma once
// The key a control mapper's command is bound to, for suites that check
// bindings without the other inputs.

#include "ui/ControlMapper.h"

#include <cstdint>

inline int BoundKeyOf(const CControlMapper& mapper, int command)
{
  int key = 0;
  int modifier = 0;
  std::uint32_t joystick = 0;
  std::uint32_t mouse = 0;
  mapper.GetBinding(command, key, modifier, joystick, mouse);
  return key;
}
