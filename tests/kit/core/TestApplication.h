#pragma once
// An application with the layer game's step sizes and nothing above core:
// tests of the shell and the tick need no game.

#include "core/GameApplication.h"

constexpr float kTestMinimumStep = 1.0f / 90.0f;
constexpr float kTestMaximumStep = 1.0f / 30.0f;
constexpr float kTestMaximumFrameTime = 1.0f / 6.0f;

class CTestApplication : public CGameApplication
{
public:
  CTestApplication() : CGameApplication(kTestMinimumStep, kTestMaximumStep, kTestMaximumFrameTime) {}
};
