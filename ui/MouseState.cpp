/*
 * Shows the platform cursor when it is forced or when the game cursor is off.
 */
#include "ui/MouseState.h"

#include "platform/PlatformCursor.h"

CMouseState& GetMouseState()
{
  static CMouseState mouse;
  return mouse;
}

void CMouseState::ApplyCursorVisibility()
{
  SetPlatformCursorVisible(systemCursorForced_ || !gameCursor_);
}

void CMouseState::ForceSystemCursor()
{
  systemCursorForced_ = true;
  ApplyCursorVisibility();
}

void CMouseState::ReleaseSystemCursor()
{
  systemCursorForced_ = false;
  ApplyCursorVisibility();
}

bool CMouseState::ShowSystemCursor()
{
  const bool wasGameCursor = gameCursor_;
  gameCursor_ = false;
  ApplyCursorVisibility();
  // Returns the earlier choice so the caller can tell whether to call ShowGameCursor afterwards.
  return wasGameCursor;
}

void CMouseState::ShowGameCursor()
{
  gameCursor_ = true;
  ApplyCursorVisibility();
}
