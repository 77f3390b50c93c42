#pragma once
// A control mapper of player 0 holding the game's commands with their
// default bindings, those saved as its defaults.

#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"

#include <memory>

inline std::unique_ptr<CControlMapper> MakeGameCommandMapper()
{
  auto mapper = std::make_unique<CControlMapper>(0, 0, kGameCommandCount);
  for (int index : kGameCommandDefineOrder) {
    const SGameCommand& command = kGameCommands[index];
    mapper->DefineCommand(index, command.group, command.name, command.kind, 0);
    mapper->Bind(index, command.key, 0, 0, command.mouseMask);
  }
  mapper->SaveUndo();
  return mapper;
}
