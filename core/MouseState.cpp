#include "core/MouseState.h"

#include "core/EngineState.h"
#include "platform/PlatformCursor.h"

CMouseState& GetMouseState()
{
  static CMouseState mouse;
  return mouse;
}

bool CMouseState::TakeDoubleClick(unsigned buttonBits)
{
  if ((doubleClicks & buttonBits) == 0) {
    return false;
  }
  doubleClicks &= ~buttonBits;
  buttons &= ~buttonBits;
  return true;
}

int CMouseState::TakeWheelSteps()
{
  const int steps = static_cast<int>(wheel);
  wheel -= static_cast<float>(steps);
  return steps;
}

void CMouseState::ApplyCursorVisibility()
{
  SetPlatformCursorVisible(IsSystemArrowWanted());
}

void CMouseState::SetCursor(CSequence* cursor)
{
  m_cursor = cursor;
  ApplyCursorVisibility();
}

void CMouseState::ForceSystemCursor()
{
  m_systemCursorForced = true;
  ApplyCursorVisibility();
}

void CMouseState::ReleaseSystemCursor()
{
  m_systemCursorForced = false;
  ApplyCursorVisibility();
}

bool CMouseState::ShowSystemCursor()
{
  const bool wasGameCursor = m_gameCursor;
  m_gameCursor = false;
  ApplyCursorVisibility();
  return wasGameCursor;
}

void CMouseState::ShowGameCursor()
{
  m_gameCursor = true;
  ApplyCursorVisibility();
}

namespace
{
const bool kMouseReset = AddEngineStateReset([] { GetMouseState() = CMouseState{}; });
} // namespace
