#pragma once
// The playfield's scrolling, as one role of the game object: the
// screen-edge scroll regions for the screen's size, each player's scroll
// keys, and the per-player view scrolling with the game's scroll options.
// COrvane owns it; it reads the players and their views through COrvane's
// public side.

#include "game/input/ScrollRegions.h"

class COrvane;

class COrvaneScrolling
{
public:
  explicit COrvaneScrolling(COrvane& game) : m_game(game) {}
  COrvaneScrolling(const COrvaneScrolling&) = delete;
  COrvaneScrolling& operator=(const COrvaneScrolling&) = delete;

  // The screen-edge scroll regions for the screen frame's size.
  void SetupScrollRegions();
  const CScrollRegions& GetScrollRegions() const { return m_scrollRegions; }
  // The host's side of a player's scroll keys (1 left, 2 right, 4 up, 8 down).
  void SetScrollDirection(int keyBits, int player);
  // The region the player's scroll keys name or, without one and in game
  // mode, the first region under the player's cursor; null for none.
  const SScrollRegion* GetScrollDirection(int player, bool inGameMode) const;
  // One step of the player's scrolling: the velocity grows along the
  // direction up to the scroll speed, or decays by the scroll factor, and
  // the view moves by it.
  void ScrollView(float seconds, int player);
  // No regions (the world cleared).
  void ClearScrollRegions() { m_scrollRegions.Setup(0, 0); }
  // The cursor index of the scroll region under the screen point; -1 for none.
  int GetScrollRegionCursor(int x, int y) const;

private:
  COrvane& m_game;
  CScrollRegions m_scrollRegions;
};
