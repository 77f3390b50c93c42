#pragma once
// COrvaneAction: the abstract base of the game's own scripted actions. A
// first version: the game's actions that derive from it come with the game
// subsystem.

#include "kernel/Action.h"

class COrvaneAction : public CAction
{
  DECLARE_PERSISTENT(COrvaneAction)
};
