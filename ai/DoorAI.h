#pragma once
// CDoorAI: the AI of a door; the map preparation clones it from a model's default entity. This first version is the
// class only; its behaviour comes with the AI subsystem.

#include "ai/AIBase.h"

class CDoorAI : public CAIBase
{
  DECLARE_PERSISTENT(CDoorAI)
};
