#include "game/Orvane.h"

namespace {
COrvane* game = nullptr;
}

COrvane* GetOrvane()
{
  return game;
}

COrvane::COrvane()
{
  game = this;
}

COrvane::~COrvane()
{
  game = nullptr;
}
