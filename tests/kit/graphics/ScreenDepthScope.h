#pragma once
// An application object whose settings give the screen depth, for tests of
// code that picks cache files and load steps by the display depth.

#include "core/GameApplication.h"

class CScreenDepthScope
{
public:
  explicit CScreenDepthScope(int depth) : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    m_application.SetScreenBitDepth(depth);
  }

private:
  CGameApplication m_application;
};
