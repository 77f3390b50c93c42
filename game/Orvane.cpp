#include "game/Orvane.h"

namespace
{
COrvane* g_game = nullptr;
}

COrvane* GetOrvane()
{
  return g_game;
}

COrvane::COrvane()
{
  g_game = this;
}

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  g_game = this;
}

COrvane::~COrvane()
{
  g_game = nullptr;
}
