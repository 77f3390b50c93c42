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

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  game = this;
}

COrvane::~COrvane()
{
  game = nullptr;
}
